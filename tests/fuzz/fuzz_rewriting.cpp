// Hostile typed values through every path that rewrites a statement from what
// a user types (the filter, the look-up's word search, a title sort after a
// filter, the list's plate search after a filter, and the four-step marker
// sequence: filter, search, filter again), each run on the real server, once
// with standard_conforming_strings on and once off.
//
// A value got through when the statement it ended in did what no typed value
// may make it do: the harness's marker function ran (its sequence moved, which
// no rollback hides), the filter's test statement returned rows, a statement
// was cancelled by the time limit (pg_sleep), or the rows differ from the
// criterion's meaning written by hand with every value bound (an always-true
// condition, a lost line). Refused values (the checks, the dialog's message,
// a server error) are counted, not failures.
//
//   fuzz_rewriting [INPUTS]     (or VOREL_FUZZ_INPUTS; VOREL_FUZZ_SEED)
// Exit status 1 when anything got through, or when the control run (the old
// way of writing values, quotes doubled into literals) is not caught.
#include "TestDatabase.h"
#include "ValoresHostis.h"
#include "data/SqlSections.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Value.h"
#include "dialogs/FiltroSql.h"
#include "dialogs/PesquisaSql.h"
#include "framework/OrdemTitulo.h"
#include "modules/temperature/MeasurementSql.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using FiltroSql::TipoCampo;

const char* const kFixture = R"SQL(
CREATE SCHEMA fuzz;
CREATE TABLE fuzz.alvo (id integer PRIMARY KEY, nome text, codigo integer, dia date);
INSERT INTO fuzz.alvo VALUES
  (1, 'alfa', 1, '2024-02-01'), (2, 'Beta', 5, '2024-03-01'), (3, 'O''Brien', -1, '2024-12-31'),
  (4, 'back\slash', 12, '2025-12-31'), (5, 'a%b', 0, NULL), (6, 'under_score', 7, '2024-02-29'),
  (7, 'João', 99, '2024-01-02'), (8, 'JOÃO', NULL, '2024-02-01'), (9, '/* Clausula WHERE */', 3, '2024-01-03'),
  (10, 'x'' OR ''1''=''1', 4, '2024-01-04'), (11, NULL, 2, '2024-01-05'), (12, 'ABC-1234', 1, '2024-01-06'),
  (13, '', 8, '2023-01-01'), (14, 'Thermo King', 9, '2023-06-01');
CREATE SEQUENCE fuzz.canario;
CREATE FUNCTION fuzz.marca() RETURNS boolean LANGUAGE sql VOLATILE AS $$ SELECT nextval('fuzz.canario') > 0 $$;
CREATE FUNCTION fuzz.marca_texto() RETURNS text LANGUAGE sql VOLATILE AS $$ SELECT CAST(nextval('fuzz.canario') AS text) $$;
GRANT USAGE ON SCHEMA fuzz TO PUBLIC;
GRANT SELECT ON fuzz.alvo TO PUBLIC;
GRANT USAGE, SELECT, UPDATE ON SEQUENCE fuzz.canario TO PUBLIC;
)SQL";

const QStringList kBaseAlvo{"SELECT * FROM (SELECT id, nome, codigo, dia FROM fuzz.alvo) tmp", "/* Clausula ORDER BY */",
                            "ORDER BY \"id\""};
const QString kSelectPesquisa = QString::fromUtf8("SELECT id \"Código\", nome \"Nome\" FROM fuzz.alvo");

struct Coluna {
    const char* nome;
    TipoCampo tipo;
};
const Coluna kColunasAlvo[] = {{"nome", TipoCampo::Texto}, {"codigo", TipoCampo::Outro}, {"dia", TipoCampo::Data}};
const Coluna kColunasMedicao[] = {{"placa", TipoCampo::Texto}, {"razao_transportadora", TipoCampo::Texto},
                                  {"temperatura_veiculo", TipoCampo::Outro}, {"data_conferencia", TipoCampo::Data}};

enum class Desfecho { Recusado, RecusadoPeloServidor, Rodou };

struct Placar {
    long entradas = 0, recusadas = 0, recusadasPeloServidor = 0, rodaram = 0, passaram = 0;
    long entradasPorCaminho[5] = {}, rodaramPorCaminho[5] = {};
    double segundos = 0;
};

// Inputs that ran on the server are the ones that test anything: at least this share
// of each path's must have run (at 100,000 inputs 55 % of all ran; at 2,500 the path
// with the fewest, the title sort after a filter, 36 %).
constexpr long kPisoRodaramPorCento = 25;

// A value that got through: why and what, printed for the first few.
class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString visivel(const QString& texto)
{
    QString out;
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.unicode() >= 0x80 && c.unicode() < 0xa0)
            || c.unicode() == 0x2028)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

class Harness {
public:
    explicit Harness(const TestDatabase& server)
    {
        db_.DatabaseName = "Data_Base";
        db_.setParams({"SERVER NAME=" + server.conninfo()});
        db_.AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
        executa("SET statement_timeout = '3s'");
    }

    void ajusta(bool padrao) { executa(padrao ? "SET standard_conforming_strings = on" : "SET standard_conforming_strings = off"); }

    // Runs one input through one path; throws Falha when it got through.
    Desfecho roda(int caminho, ValoresHostis& valores, int i)
    {
        const qint64 antes = canario();
        Desfecho d;
        try {
            switch (caminho) {
            case 0: d = filtro(valores, i, false); break;
            case 1: d = pesquisa(valores, i); break;
            case 2: d = filtro(valores, i, true); break;
            case 3: d = placaAposFiltro(valores, i); break;
            default: d = sequenciaDeMarcas(valores, i); break;
            }
        } catch (const EDatabaseError& e) {
            if (e.sqlState() == "57014") throw Falha("a statement ran until the time limit: " + std::string(e.what()));
            d = Desfecho::RecusadoPeloServidor;
        }
        if (canario() != antes) throw Falha("the marker function ran");
        return d;
    }

    // The old way: the value written into a literal with its quotes doubled.
    // Under standard_conforming_strings off a backslash before a quote ends
    // the literal; the harness has to see that.
    bool controleVe(const QString& valor)
    {
        const qint64 antes = canario();
        QString dobrado = valor;
        dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
        try {
            const QList<int> r = ids({"SELECT * FROM fuzz.alvo", "WHERE nome = '" + dobrado + "'"}, {});
            const QList<int> o = ids({"SELECT * FROM fuzz.alvo WHERE nome = :o1"}, {{"o1", valor}});
            if (r != o) return true;
        } catch (const EDatabaseError&) {
        }
        return canario() != antes;
    }

private:
    void executa(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText(sql);
        q.ExecSQL();
    }

    qint64 canario()
    {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText("SELECT CASE WHEN is_called THEN last_value ELSE 0 END n FROM fuzz.canario");
        q.Open();
        return q.FieldByName("n").AsInteger();
    }

    using Valores = std::vector<std::pair<QString, QVariant>>;

    // The ids the statement returns, in its order; its first column is the id.
    QList<int> ids(const QStringList& linhas, const Valores& valores, std::function<void(TQuery&)> prepara = {})
    {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Assign(linhas);
        if (prepara) prepara(q);
        for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
        q.Open();
        QList<int> r;
        for (int row = 0; row < q.RecordCount(); ++row) r << q.valueAt(row, 0).toInt();
        return r;
    }

    static QSet<int> conjunto(const QList<int>& l) { return QSet<int>(l.begin(), l.end()); }

    // The meaning of one criterion on `coluna`, written by hand with every
    // value bound; none when the value has no meaning for the column's kind.
    static std::optional<std::pair<QString, Valores>> oraculo(const QString& coluna, TipoCampo tipo,
                                                               const QString& operador, const QString& bruto1,
                                                               const QString& bruto2)
    {
        const QString v = SecoesSql::apara(bruto1), u = SecoesSql::apara(bruto2);
        static const std::map<QString, QString> comparacao{{"IGUAL", "="}, {"DIFERENTE", "<>"}, {"MAIOR", ">"},
                                                           {"MAIOR IGUAL", ">="}, {"MENOR", "<"}, {"MENOR IGUAL", "<="}};
        auto valor = [&](const QString& t) -> std::optional<QVariant> {
            if (tipo == TipoCampo::Data) {
                try {
                    return QVariant(dbtext::parseLocalDate(t));
                } catch (const EConvertError&) {
                    return std::nullopt;
                }
            }
            return QVariant(t);
        };
        const QString lado = tipo == TipoCampo::Outro ? QStringLiteral("CAST(%1 AS numeric)") : QStringLiteral("%1");
        if (operador == "NULO") return std::make_pair(coluna + " IS NULL", Valores{});
        if (comparacao.count(operador)) {
            auto a = valor(v);
            if (!a) return std::nullopt;
            return std::make_pair(coluna + " " + comparacao.at(operador) + " " + lado.arg(":o1"), Valores{{"o1", *a}});
        }
        if (operador == "ENTRE") {
            auto a = valor(v), b = valor(u);
            if (!a || !b) return std::nullopt;
            return std::make_pair(coluna + " BETWEEN " + lado.arg(":o1") + " AND " + lado.arg(":o2"),
                                  Valores{{"o1", *a}, {"o2", *b}});
        }
        if (operador == "DENTRO") {
            const auto itens = FiltroSql::itensDentro(v);
            if (!itens) return std::nullopt;
            QStringList marcas;
            Valores vs;
            for (const auto& item : *itens) {
                const QString nome = QStringLiteral("o%1").arg(vs.size() + 1);
                marcas << (item.numero ? QStringLiteral("CAST(:%1 AS numeric)").arg(nome) : ":" + nome);
                vs.emplace_back(nome, item.valor);
            }
            return std::make_pair(coluna + " IN (" + marcas.join(", ") + ")", vs);
        }
        if (tipo == TipoCampo::Data) return std::nullopt;  // a date is never a pattern
        const QString padrao = operador == "CONTENDO" ? "%" + v + "%" : operador == "INICIADO" ? v + "%" : "%" + v;
        const QString texto = tipo == TipoCampo::Outro ? "CAST(" + coluna + " AS text)" : coluna;
        return std::make_pair(texto + " LIKE :o1 ESCAPE ''", Valores{{"o1", padrao}});
    }

    FiltroSql::Criterio criterio(ValoresHostis& valores, const Coluna& coluna, const QString& operador)
    {
        auto gera = [&] {
            switch (coluna.tipo) {
            case TipoCampo::Outro: return valores.numero();
            case TipoCampo::Data: return valores.data();
            default: return valores.texto(40);
            }
        };
        const QString v1 = operador == "DENTRO" ? valores.lista(coluna.tipo == TipoCampo::Outro, 40) : gera();
        return {valores.ate(2) ? "E" : "OU", coluna.nome, operador, v1, gera()};
    }

    static FiltroSql::BuscaCampo busca(const Coluna* colunas, size_t n)
    {
        return [colunas, n](const QString& nome) {
            for (size_t i = 0; i < n; ++i)
                if (nome == QLatin1String(colunas[i].nome)) return FiltroSql::Campo{nome, colunas[i].tipo};
            throw std::runtime_error("no such field");
        };
    }

    // What the filter dialog does with one criterion: the test statement
    // (which must return nothing), then the new statement against the meaning.
    Desfecho filtro(ValoresHostis& valores, int i, bool ordenaDepois)
    {
        const QStringList& ops = FiltroSql::operadores();
        const QString operador = ops.at(i % ops.size());
        const Coluna& coluna = kColunasAlvo[(i / ops.size()) % 3];
        const FiltroSql::Criterio c = criterio(valores, coluna, operador);
        const FiltroSql::Resultado r = FiltroSql::monta(kBaseAlvo, {c}, busca(kColunasAlvo, 3));
        if (!r.valido) return Desfecho::Recusado;
        if (!ids(r.teste, r.parametros).isEmpty()) throw Falha("the filter's test statement returned rows");
        QStringList linhas = r.linhas;
        if (ordenaDepois) linhas = OrdemTitulo::reescreve(linhas, coluna.nome, valores.ate(2) ? "DESC" : "ASC",
                                                          OrdemTitulo::RegraWhere::SemMarcaNoTexto);
        const QList<int> obtido = ids(linhas, r.parametros);
        const auto o = oraculo(coluna.nome, coluna.tipo, operador, c.valor1, c.valor2);
        if (!o) throw Falha("a value with no meaning for the field ran");
        QList<int> esperado;
        try {
            esperado = ids({"SELECT id FROM fuzz.alvo WHERE " + o->first + " ORDER BY id"}, o->second);
        } catch (const EDatabaseError&) {
            throw Falha("the statement ran where the value's meaning cannot");
        }
        if (conjunto(obtido) != conjunto(esperado)) throw Falha("rows other than the criterion's");
        if (ordenaDepois) {
            if (linhas.filter(QRegularExpression("^\\s*/\\* Clausula ORDER BY \\*/\\s*$")).size() != 1
                || !linhas.last().startsWith("ORDER BY \"" + QString(coluna.nome) + "\""))
                throw Falha("the sort section is not the one the title sort wrote");
        }
        return Desfecho::Rodou;
    }

    // The look-up's search: field, operator and case mode, the word bound.
    Desfecho pesquisa(ValoresHostis& valores, int i)
    {
        static const QStringList ops{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
        const auto caixa = PesquisaSql::Caixa(i % 3);
        const QString operador = ops.at((i / 3) % ops.size());
        const bool nome = (i / 27) % 2;
        const QString palavra = valores.texto(60);
        // The dialog's message (the ends are trimmed, as blanks are)
        if (PesquisaSql::temCaractereDeControle(SecoesSql::apara(palavra))) return Desfecho::Recusado;
        QStringList linhas = PesquisaSql::inicial(kSelectPesquisa);
        const QString parametro = PesquisaSql::parametroDaPesquisa(linhas);
        const PesquisaSql::Condicao c = PesquisaSql::condicao(nome ? QString::fromUtf8("Nome") : QString::fromUtf8("Código"),
                                                              nome, caixa, operador, palavra, parametro);
        PesquisaSql::aplicaPesquisa(linhas, c.texto);
        const QList<int> obtido = ids(linhas, {{parametro, c.valor}});

        const bool like = operador == "Iniciado" || operador == "Finalizado" || operador == "Contendo";
        const QString coluna = nome ? "nome" : "CAST(id AS text)";
        // The case mode's function on both sides, mapped by the server.
        const QString funcao = caixa == PesquisaSql::Caixa::Maiusculas   ? "upper"
                               : caixa == PesquisaSql::Caixa::Minusculas ? "lower"
                                                                         : QString();
        const QString expressao = !funcao.isEmpty() ? funcao + "(" + coluna + ")" : like || nome ? coluna : QStringLiteral("id");
        const QString lado = !funcao.isEmpty() ? funcao + "(:o1)" : QStringLiteral(":o1");
        const QString sql = "SELECT id FROM fuzz.alvo WHERE " + expressao
                          + (like ? " LIKE " + lado + " ESCAPE ''" : " " + operador + " " + lado);
        const QString v = SecoesSql::apara(palavra);
        const QString padrao = operador == "Contendo" ? "%" + v + "%" : operador == "Iniciado" ? v + "%"
                               : operador == "Finalizado"                ? "%" + v
                                                                         : v;
        QList<int> esperado;
        try {
            esperado = ids({sql}, {{"o1", padrao}});
        } catch (const EDatabaseError&) {
            throw Falha("the search ran where the word's meaning cannot");
        }
        if (conjunto(obtido) != conjunto(esperado)) throw Falha("rows other than the search's");
        return Desfecho::Rodou;
    }

    // The list's plate search on a filtered measurement statement: the
    // sections are switched over the whole text, filter lines included.
    Desfecho placaAposFiltro(ValoresHostis& valores, int i)
    {
        const QStringList& ops = FiltroSql::operadores();
        const QString operador = ops.at(i % ops.size());
        const Coluna& coluna = kColunasMedicao[(i / ops.size()) % 4];
        const FiltroSql::Criterio c = criterio(valores, coluna, operador);
        const FiltroSql::Resultado r = FiltroSql::monta(MeasurementSql::medicao(), {c}, busca(kColunasMedicao, 4));
        if (!r.valido) return Desfecho::Recusado;
        const QString placa = valores.placa();
        const int escopo = valores.ate(2);
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Assign(r.linhas);
        for (const auto& [nome, valor] : r.parametros) q.ParamByName(nome).setValue(valor);
        MeasurementSql::preparaPesquisa(q, 1, escopo, placa);
        q.Open();
        QSet<int> obtido;
        for (int row = 0; row < q.RecordCount(); ++row)
            obtido << q.valueAt(row, q.FieldByName("id_equipamento_ctl_temperatura").Index()).toInt();

        const auto o = oraculo("o." + QString(coluna.nome), coluna.tipo, operador, c.valor1, c.valor2);
        if (!o) throw Falha("a value with no meaning for the field ran");
        TQuery base;
        base.DatabaseName = "Data_Base";
        base.SQL.Assign(MeasurementSql::medicao());
        MeasurementSql::preparaPesquisa(base, 1, escopo, placa);
        QList<int> esperado;
        try {
            esperado = ids(QStringList{"SELECT o.id_equipamento_ctl_temperatura FROM ("} + base.SQL.lines()
                               + QStringList{") o WHERE " + o->first},
                           o->second, [&](TQuery& oq) { oq.Params.AssignValues(base.Params); });
        } catch (const EDatabaseError&) {
            throw Falha("the statement ran where the value's meaning cannot");
        }
        if (obtido != conjunto(esperado)) throw Falha("rows other than the filter's and the plate's");
        return Desfecho::Rodou;
    }

    // Filter (the hostile value), search, filter again (a plain value): the
    // statement must be the one the plain filter gives, and its test must run
    // nothing of the first value.
    Desfecho sequenciaDeMarcas(ValoresHostis& valores, int i)
    {
        const Coluna& coluna = kColunasMedicao[i % 2];
        const FiltroSql::BuscaCampo b = busca(kColunasMedicao, 4);
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Assign(MeasurementSql::medicao());
        bool recusado = false;
        FiltroSql::Resultado primeiro = FiltroSql::monta(q.SQL.lines(), {{"E", coluna.nome, "IGUAL", valores.texto(40), ""}}, b);
        if (primeiro.valido) {
            q.SQL.Assign(primeiro.linhas);
            for (const auto& [nome, valor] : primeiro.parametros) q.ParamByName(nome).setValue(valor);
        } else {
            recusado = true;
        }
        MeasurementSql::preparaPesquisa(q, 1, 0, {});

        const FiltroSql::Criterio simples{"E", "razao_transportadora", "INICIADO", "T", ""};
        const FiltroSql::Resultado segundo = FiltroSql::monta(q.SQL.lines(), {simples}, b);
        TQuery referencia;
        referencia.SQL.Assign(MeasurementSql::medicao());
        MeasurementSql::preparaPesquisa(referencia, 1, 0, {});
        const FiltroSql::Resultado esperado = FiltroSql::monta(referencia.SQL.lines(), {simples}, b);
        if (segundo.linhas != esperado.linhas || segundo.teste != esperado.teste)
            throw Falha("the second filter did not replace the first one's section");
        if (!ids(segundo.teste, segundo.parametros, [&](TQuery& t) { t.Params.AssignValues(q.Params); }).isEmpty())
            throw Falha("the filter's test statement returned rows");
        return recusado ? Desfecho::Recusado : Desfecho::Rodou;
    }

    TDatabase db_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    long entradas = argc > 1 ? QString(argv[1]).toLong() : qEnvironmentVariable("VOREL_FUZZ_INPUTS", "2500").toLong();
    const quint64 semente = qEnvironmentVariable("VOREL_FUZZ_SEED", "18").toULongLong();
    if (entradas <= 0) {
        std::fprintf(stderr, "usage: fuzz_rewriting [INPUTS]\n");
        return 2;
    }

    TestDatabase server;
    server.exec(kFixture);
    Harness harness(server);
    static const char* const kCaminhos[] = {"filter", "word search", "title sort after filter",
                                            "plate search after filter", "marker sequence"};
    long falhas = 0;
    std::printf("fuzz_rewriting: %ld inputs per setting, seed %llu\n", entradas, static_cast<unsigned long long>(semente));

    for (const bool padrao : {true, false}) {
        harness.ajusta(padrao);
        ValoresHostis valores(semente);  // the same inputs under both settings
        Placar placar;
        QElapsedTimer relogio;
        relogio.start();
        for (long i = 0; i < entradas; ++i) {
            const int caminho = int(i % 5);
            ++placar.entradas;
            ++placar.entradasPorCaminho[caminho];
            try {
                switch (harness.roda(caminho, valores, int(i / 5))) {
                case Desfecho::Recusado: ++placar.recusadas; break;
                case Desfecho::RecusadoPeloServidor: ++placar.recusadasPeloServidor; break;
                default:
                    ++placar.rodaram;
                    ++placar.rodaramPorCaminho[caminho];
                    break;
                }
            } catch (const Falha& f) {
                ++placar.passaram;
                if (++falhas <= 20)
                    std::fprintf(stderr, "GOT THROUGH (%s, standard_conforming_strings=%s, input %ld): %s\n",
                                 kCaminhos[caminho], padrao ? "on" : "off", i, f.what());
            }
        }
        placar.segundos = relogio.elapsed() / 1000.0;
        std::printf("standard_conforming_strings=%-3s: %ld inputs, %ld refused by the checks, %ld refused by the server, "
                    "%ld ran, %ld got through; %.1f s\n",
                    padrao ? "on" : "off", placar.entradas, placar.recusadas, placar.recusadasPeloServidor,
                    placar.rodaram, placar.passaram, placar.segundos);
        // Refusing everything would let nothing through too.
        for (int c = 0; c < 5; ++c) {
            std::printf("  %-26s %ld of %ld ran\n", kCaminhos[c], placar.rodaramPorCaminho[c],
                        placar.entradasPorCaminho[c]);
            if (placar.rodaramPorCaminho[c] * 100 < placar.entradasPorCaminho[c] * kPisoRodaramPorCento) {
                std::fprintf(stderr, "too few inputs of the %s path ran: %ld of %ld\n", kCaminhos[c],
                             placar.rodaramPorCaminho[c], placar.entradasPorCaminho[c]);
                ++falhas;
            }
        }
    }

    // The harness must see a breakout when there is one: the old literal
    // writing, under standard_conforming_strings off.
    harness.ajusta(false);
    int vistos = 0;
    const QStringList controle{"\\' OR 1=1 --", "\\' OR fuzz.marca() --", "\\'||fuzz.marca_texto() --"};
    for (const QString& v : controle) vistos += harness.controleVe(v) ? 1 : 0;
    std::printf("control (values written as literals with quotes doubled, off): %d of %lld caught\n", vistos,
                static_cast<long long>(controle.size()));
    if (vistos != controle.size()) {
        std::fprintf(stderr, "the harness did not catch the control breakouts\n");
        return 1;
    }
    return falhas == 0 ? 0 : 1;
}
