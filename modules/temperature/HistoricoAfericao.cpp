/*
 * Holds the statements that read the measurement history and turns the codes, column names and raw
 * values they return into display text. legenda and textoValor share the kCampos table, while
 * falha and operacao each search a table of their own. Whatever a lookup does not know comes back
 * unchanged, so an unfamiliar code or column still shows instead of vanishing.
 */
#include "HistoricoAfericao.h"
#include "db/Value.h"
#include <QDate>
#include <QDateTime>

namespace HistoricoAfericao {

namespace {

// Chooses how textoValor parses a value; Texto passes through as stored.
enum class Tipo { Texto, Numero, Data, DataHora };

struct Campo {
    const char* nome;
    // Codes such as codigo_empresa are Texto although they may look numeric, which keeps number
    // formatting away from them.
    Tipo tipo;
    // Filled in the order Portuguese, Spanish, English; a new row must keep it.
    Texts legenda;
};

// The fourteen columns, captioned as the entry form labels them.
const Campo kCampos[] = {
    {"id_equipamento_ctl_temperatura", Tipo::Texto, {"Código", "Código", "Code"}},
    {"codigo_empresa", Tipo::Texto, {"Empresa", "Empresa", "Company"}},
    {"codigo_equipamento", Tipo::Texto, {"Equipamento", "Equipo", "Vehicle"}},
    {"tipo_equipamento", Tipo::Texto, {"Tipo", "Tipo", "Type"}},
    {"data_conferencia", Tipo::Data, {"Data", "Fecha", "Date"}},
    {"sequencial_transportadora", Tipo::Texto, {"Transportadora", "Transportista", "Carrier"}},
    {"codigo_motorista", Tipo::Texto, {"Motorista", "Conductor", "Driver"}},
    {"nome_motorista", Tipo::Texto, {"Nome do Motorista", "Nombre del Conductor", "Driver's Name"}},
    {"odometro_horimetro", Tipo::Numero, {"Horímetro", "Horómetro", "Hour Meter"}},
    {"marca_equipamento_frio", Tipo::Texto, {"Marca do Equipamento", "Marca del Equipo", "Refrigeration Unit Brand"}},
    {"data_hora_finalizacao", Tipo::DataHora, {"Horário de Finalização", "Hora de Finalización", "Finishing Time"}},
    {"temperatura_veiculo", Tipo::Numero, {"Temperatura Veículo", "Temperatura Vehículo", "Vehicle Temperature"}},
    {"temperatura_termometro", Tipo::Numero,
     {"Temperatura Termômetro", "Temperatura Termómetro", "Thermometer Temperature"}},
    {"observacao", Tipo::Texto, {"Observações", "Observaciones", "Remarks"}},
};

// Case is ignored, so CODIGO_EMPRESA finds codigo_empresa. The result points into the static
// table, or is null for an unknown column, which both callers check.
const Campo* procura(const QString& nome)
{
    for (const Campo& c : kCampos)
        if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

}  // namespace

QStringList alteracoes()
{
    // Each list item is one line of the statement, and the measurement's id goes in as the
    // argument of the server function.
    return {"select id_historico, data_hora, usuario, operacao, campo, valor_anterior, valor_novo",
            "  from vorel_fro.alteracoes_afericao(:id)"};
}

QStringList verificacao()
{
    return {"select id_historico, id_equipamento_ctl_temperatura, falha",
            "  from vorel_fro.verifica_historico(:empresa, :id)"};
}

// Codes are matched with exact case, unlike column names in procura. The table is static, so it is
// built once and reused by later calls.
QString falha(const QString& codigo, int idioma)
{
    static const struct {
        const char* codigo;
        Texts texto;
    } kFalhas[] = {
        {"ALTERADO",
         {"registro alterado: o seu hash não confere com o que ele guarda",
          "registro modificado: su hash no coincide con lo que guarda",
          "altered: its hash does not match what it holds"}},
        {"ELO_ROMPIDO",
         {"corrente rompida: o registro anterior foi removido ou alterado",
          "cadena rota: el registro anterior fue borrado o modificado",
          "chain broken: the record before it was removed or altered"}},
        {"DIFERE_DA_TABELA",
         {"a aferição difere deste, o seu último registro: alterada fora do histórico, ou registros posteriores removidos",
          "la medición difiere de este, su último registro: modificada fuera del historial, o registros posteriores borrados",
          "the measurement differs from this, its last record: changed past the history, or later records removed"}},
        {"EXCLUSAO_AUSENTE",
         {"a aferição sumiu sem que uma exclusão fosse registrada depois deste registro",
          "la medición desapareció sin que se registrara un borrado después de este registro",
          "the measurement is gone but no deletion was recorded after this record"}},
        {"SEM_HISTORICO",
         {"a aferição não tem histórico", "la medición no tiene historial", "the measurement has no history at all"}},
    };
    for (const auto& f : kFalhas)
        if (codigo == QLatin1String(f.codigo)) return f.texto.in(idioma);
    // A code missing from the table is shown raw.
    return codigo;
}

QStringList contagem()
{
    // A null empresa makes coalesce compare codigo_empresa with itself, which keeps each row that
    // has a company. The cast gives the parameter a type even when it is null. The first count is
    // of history records, the second of the different measurements they belong to.
    return {"select count(*) registros, count(distinct id_equipamento_ctl_temperatura) afericoes",
            "  from vorel_fro.historico_afericao",
            " where codigo_empresa = coalesce(CAST(:empresa AS integer), codigo_empresa)"};
}

QString operacao(const QString& codigo, int idioma)
{
    static const struct {
        const char* codigo;
        Texts texto;
    } kOperacoes[] = {
        {"INCLUSAO", {"Inclusão", "Inclusión", "Insert"}},
        {"ALTERACAO", {"Alteração", "Modificación", "Change"}},
        {"EXCLUSAO", {"Exclusão", "Borrado", "Delete"}},
        {"INICIAL", {"Situação inicial", "Situación inicial", "Initial state"}},
    };
    for (const auto& o : kOperacoes)
        if (codigo == QLatin1String(o.codigo)) return o.texto.in(idioma);
    return codigo;
}

QString legenda(const QString& campo, int idioma)
{
    const Campo* c = procura(campo);
    return c ? c->legenda.in(idioma) : campo;
}

// The column decides the format, not the look of the value: "2026-05-10" under data_conferencia
// becomes "10/05/2026", but under observacao it stays as it is. A value that does not parse as its
// column's type is returned raw, so nothing recorded is hidden.
QString textoValor(const QString& campo, const QString& valor)
{
    const Campo* c = procura(campo);
    if (valor.isEmpty() || !c) return valor;
    switch (c->tipo) {
    case Tipo::Numero: {
        // Every digit the row held, and NaN as such: no double in between.
        const std::optional<Decimal> numero = Decimal::fromText(valor.toStdString());
        return numero ? dbtext::localNumber(*numero) : valor;
    }
    case Tipo::Data: {
        const QDate data = QDate::fromString(valor, Qt::ISODate);
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : valor;
    }
    case Tipo::DataHora: {
        // "2026-05-10T14:03:22" becomes "10/05/2026 14:03:22"; fractions of a second would be
        // dropped by the output format.
        const QDateTime momento = QDateTime::fromString(valor, Qt::ISODate);
        return momento.isValid() ? momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : valor;
    }
    // Listed instead of a default branch, so that a compiler can warn when a new Tipo is not
    // handled here.
    case Tipo::Texto: break;
    }
    return valor;
}

}  // namespace HistoricoAfericao
