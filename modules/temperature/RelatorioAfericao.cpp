/*
 * Lays out the measurement certificate and feeds it with data. The layout functions place elements
 * at fixed millimetre positions on the header, detail, summary and footer bands, and give fixed
 * names to those that are filled in later. TRelatorioAfericao owns the query, the pipeline and the
 * report; Abre derives the query from the list's statement and opens it. When the report prints,
 * one handler has the database sign the text for the first row, and the header band's handler sets
 * the logo and the user's name. Abre has to come before printing, because an unopened query leaves
 * the signature text empty.
 */
#include "RelatorioAfericao.h"
#include "MeasurementSql.h"
#include "TextosDoBanco.h"
#include "data/Contexto.h"
#include "db/Query.h"
#include "report/TextMeasure.h"
#include <QCoreApplication>

using namespace vorel::report;

namespace {

const QColor kCinzaBarra(195, 195, 195);
const QColor kCinzaFaixa(173, 173, 173);
constexpr double kFimRotulo = 57.7;
constexpr double kInicioValor = 59.0;
constexpr double kLarguraValor = 120.4;
constexpr double kLarguraResultado = 29.6;
constexpr double kInicioFaixa = 99.7;

// Builds a band's rows in paper order, numbering the elements from `primeiro`.
class Cabecalho {
public:
    // The counter is raised before use, so `primeiro` itself is not given out: 0 makes the first
    // name end in 1, and 100 makes it end in 101.
    explicit Cabecalho(ReportBand& banda, int primeiro = 0) : banda_(banda), n_(primeiro) {}

    ReportLabel& rotulo(const QString& texto, double top)
    {
        auto& l = banda_.add<ReportLabel>(proximo("ppLabel"));
        l.caption = texto;
        l.left = 0, l.top = top, l.width = kFimRotulo;
        l.alignment = Alignment::Right;
        l.font.pointSize = 9, l.font.bold = true;
        l.shrinkToFit = true;  // a longer caption in another language is never cut
        return l;
    }

    ReportDataField& valor(const QString& campo, double top, double left, double width)
    {
        auto& v = banda_.add<ReportDataField>(proximo("ppDBText"));
        v.fieldName = campo;
        v.left = left, v.top = top, v.width = width;
        v.font.pointSize = 9;
        return v;
    }

    // Returns the value, not the caption, so that a caller can add a display format or a text
    // translation to it in the same statement.
    ReportDataField& linha(double top, const QString& texto, const QString& campo,
                           double width = kLarguraValor)
    {
        rotulo(texto, top);
        return valor(campo, top, kInicioValor, width);
    }

    // The range text runs to the right margin and shrinks when even that is
    // too short: it is never cut.
    void faixa(double top, const QString& texto, const QString& resultado, const QString& descricao,
               double larguraImpressa)
    {
        // The verdict and the range as the statement writes them, in the user's language.
        linha(top, texto, resultado, kLarguraResultado).onGetText = traduzTextoDoBanco;
        // The result ends at 59.0 + 29.6 = 88.6 mm, so the text at 99.7 stays clear of it. With a
        // printable width of 197.3 mm (210 less two margins of 6.35) the text gets 97.6 mm.
        auto& d = valor(descricao, top, kInicioFaixa, larguraImpressa - kInicioFaixa);
        d.onGetText = traduzTextoDoBanco;
        d.font.italic = true;
        d.font.color = kCinzaFaixa;
        d.shrinkToFit = true;
    }

    void barra(double top, double left, const QString& texto)
    {
        auto& s = banda_.add<ReportShape>(proximo("ppShape"));
        s.left = left, s.top = top, s.width = 188.6, s.height = 5.6;
        s.fill = kCinzaBarra;
        s.pen = QColor();
        auto& l = banda_.add<ReportLabel>(proximo("ppLabel"));
        l.caption = texto;
        l.left = left, l.width = s.width;
        l.alignment = Alignment::Center;
        l.font.pointSize = 9, l.font.bold = true;
        l.top = top + (s.height - lineHeightMm(l.font)) / 2;
    }

private:
    // One counter serves every prefix, so the first row's caption and value become ppLabel1 and
    // ppDBText2. Inserting a row renumbers the elements built after it.
    QString proximo(const char* prefixo) { return QString::fromLatin1(prefixo) + QString::number(++n_); }
    ReportBand& banda_;
    int n_;
};

// The builder takes 35 numbers here, which stays below the 101 where the authenticity block
// begins. Logo, title and rule carry names of their own; ppLogoEmpresa is looked up by that name
// when the band prints.
void montaCabecalho(ReportBand& banda, double larguraImpressa)
{
    auto& logo = banda.add<ReportImage>("ppLogoEmpresa");
    logo.left = 0, logo.top = 1.1, logo.width = 40.7, logo.height = 16.4;
    logo.stretch = true, logo.keepAspectRatio = true, logo.center = true;

    Cabecalho c(banda);
    auto& titulo = banda.add<ReportLabel>("ppTitulo");
    titulo.caption = QCoreApplication::translate("RelatorioAfericao", "Aferição Temperatura Veicular");
    titulo.left = 119.1, titulo.top = 12.4, titulo.width = 74.6;
    titulo.alignment = Alignment::Right;
    titulo.font.pointSize = 12, titulo.font.bold = true;

    auto& regua = banda.add<ReportLine>("ppLinhaCabecalho");
    regua.left = 0, regua.top = 18.3, regua.width = 197.4, regua.height = 0.5;
    regua.weightPt = 0.75;

    c.linha(20.9, QCoreApplication::translate("RelatorioAfericao", "Data:"), "DATA_CONFERENCIA");
    c.linha(25.1, QCoreApplication::translate("RelatorioAfericao", "Veículo:"), "DESCRICAO_EQUIPAMENTO");
    c.linha(29.4, QCoreApplication::translate("RelatorioAfericao", "Transportadora:"), "P_RAZAO_TRANSPORTADORA");
    c.linha(33.6, QCoreApplication::translate("RelatorioAfericao", "Motorista:"), "P_NOME_MOTORISTA");
    c.linha(37.8, QCoreApplication::translate("RelatorioAfericao", "Horímetro:"), "ODOMETRO_HORIMETRO");
    c.linha(42.1, QCoreApplication::translate("RelatorioAfericao", "Marca Equipamento:"), "MARCA_EQUIPAMENTO_FRIO");
    c.barra(48.7, 5.0, QCoreApplication::translate("RelatorioAfericao", "Aferição"));
    c.linha(56.6, QCoreApplication::translate("RelatorioAfericao", "Horário de Finalização:"), "HORA_FINALIZACAO");
    c.linha(60.9, QCoreApplication::translate("RelatorioAfericao", "Temperatura Final do Veículo:"), "TEMPERATURA_VEICULO").displayFormat =
        QStringLiteral("0.0 Cº");
    c.linha(65.1, QCoreApplication::translate("RelatorioAfericao", "Temperatura Final do Termômetro:"), "TEMPERATURA_TERMOMETRO").displayFormat =
        QStringLiteral("0.0 Cº");
    c.barra(73.0, 5.0, QCoreApplication::translate("RelatorioAfericao", "Laudo Final"));
    c.faixa(81.0, QCoreApplication::translate("RelatorioAfericao", "Resfriado Mercado Interno:"), "STATUS_RESFRIADO", "DESCRICAO_TEMP_RESFRIADO", larguraImpressa);
    c.faixa(85.2, QCoreApplication::translate("RelatorioAfericao", "Congelado Mercado Interno"), "STATUS_CONGELADO_MI", "DESCRICAO_TEMP_CONGELADO_MI", larguraImpressa);
    c.faixa(89.4, QCoreApplication::translate("RelatorioAfericao", "Congelado Mercado Externo:"), "STATUS_CONGELADO_ME", "DESCRICAO_TEMP_CONGELADO_ME", larguraImpressa);
    c.linha(96.0, QCoreApplication::translate("RelatorioAfericao", "Validade:"), "DATA_PROXIMA_ACAO", kLarguraResultado);
    c.barra(102.1, 6.35, QCoreApplication::translate("RelatorioAfericao", "Observação"));
}

// Below the observation, in the page's free room: the QR code of the text the
// database signed for this certificate, and that text, for whoever cannot scan.
void montaAutenticidade(ReportBand& banda)
{
    Cabecalho c(banda, 100);  // after the header's numbers
    c.barra(2.0, 6.35, QCoreApplication::translate("RelatorioAfericao", "Autenticidade"));

    auto& codigo = banda.add<ReportQrCode>("ppQrAutenticidade");
    codigo.left = 6.35, codigo.top = 9.0, codigo.width = 24.0, codigo.height = 24.0;

    auto& explica = banda.add<ReportLabel>("ppLabelAutenticidade");
    explica.caption = QCoreApplication::translate("RelatorioAfericao", "Código assinado pelo banco de dados da empresa. O texto que ele contém:");
    // The text column starts at 33.0 mm, clear of the code's right edge at 6.35 + 24.0 = 30.35,
    // and ends at 194.95 like the bar above it.
    explica.left = 33.0, explica.top = 10.5, explica.width = 161.95;
    explica.font.pointSize = 8;

    auto& texto = banda.add<ReportMemo>("ppMemoAutenticidade");
    texto.left = 33.0, texto.top = 15.0, texto.width = 161.95, texto.height = 17.0;
    texto.font.family = QStringLiteral("Courier New");
    texto.font.pointSize = 8;
    // The box keeps its size: it ends at 15.0 + 17.0 = 32.0 mm, inside the 34.0 mm summary band.
    texto.stretch = false;
}

void montaRodape(ReportBand& banda)
{
    auto& linha = banda.add<ReportLine>("ppLinhaRodape");
    linha.fullWidth = true;
    linha.height = 0.5;

    auto texto = [&banda](const QString& nome, const QString& caption, double left) -> ReportLabel& {
        auto& l = banda.add<ReportLabel>(nome);
        l.caption = caption;
        l.left = left, l.top = 0.8;
        l.autoSize = true;
        l.font.pointSize = 8;
        return l;
    };
    // A caption ends just before its value, however wide the font makes it.
    auto rotulo = [&](const QString& nome, const QString& caption, double left, double valor) {
        auto& l = texto(nome, caption, left);
        // The gap of 0.8 mm is taken off the width: "Usuário:" gets 80.4 - 0.8 - 69.6 = 10.0 mm
        // and "Emissão:" gets 141.0 - 0.8 - 128.9 = 11.3 mm.
        l.width = valor - 0.8 - left;
        l.alignment = Alignment::Right;
    };
    texto("ppLabelSoftware", QStringLiteral("TARVOLEN - Software"), 0.5);
    rotulo("ppLabelUsuario", QCoreApplication::translate("RelatorioAfericao", "Usuário:"), 69.6, 80.4);
    // The user's name keeps clear of "Emissão:".
    auto& usuario = texto("pplblNomeUsuario", QStringLiteral("NomeUsuario"), 80.4);
    // The helper made the label size itself, which would let a long name run on. It gets 128.9 -
    // 1.5 - 80.4 = 47.0 mm instead and shrinks to fit.
    usuario.autoSize = false;
    usuario.width = 128.9 - 1.5 - 80.4;
    usuario.shrinkToFit = true;
    rotulo("ppLabelEmissao", QCoreApplication::translate("RelatorioAfericao", "Emissão:"), 128.9, 141.0);

    auto& emissao = banda.add<ReportSystemField>("ppEmissao");
    emissao.data = SystemData::DateTime;
    emissao.left = 141.0, emissao.top = 0.8;
    emissao.autoSize = true;
    emissao.font.pointSize = 8;

    // Anchored at the band's right edge (186.3 + 11.0), so "Página 12" still
    // ends inside the margins.
    auto& pagina = banda.add<ReportSystemField>("ppPagina");
    pagina.data = SystemData::PageNumber;
    pagina.caption = QCoreApplication::translate("RelatorioAfericao", "Página ");
    pagina.left = 186.3, pagina.top = 0.8, pagina.width = 11.0;
    pagina.alignment = Alignment::Right;
    pagina.autoSize = true;
    pagina.font.pointSize = 8;
}

}  // namespace

void MontaRelatorioAfericao(Report& relatorio, ReportPipeline& dados)
{
    relatorio.title = QStringLiteral("Report");
    relatorio.pageSize = QPageSize(QPageSize::A4);
    relatorio.orientation = QPageLayout::Portrait;
    relatorio.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    relatorio.unit = ReportUnit::Millimetres;
    relatorio.pipeline = &dados;
    // A certificate with blank values could be handed out as a real one.
    relatorio.printIfEmpty = false;

    // The printable width depends on page size, orientation and margins, so those are set above.
    // The band's 107.7 mm end exactly where its last bar does, at 102.1 + 5.6, so the observation
    // follows directly under its title.
    montaCabecalho(relatorio.addBand(BandKind::PageHeader, "ppHeaderBand1", 107.7), relatorio.printableWidthMm());

    auto& detalhe = relatorio.addBand(BandKind::Detail, "ppDetailBand1", 17.7);
    auto& observacao = detalhe.add<ReportMemo>("ppDBMemoObservacao");
    observacao.fieldName = QStringLiteral("OBSERVACAO");
    observacao.left = 6.35, observacao.top = 0.8, observacao.width = 188.6, observacao.height = 16.4;
    observacao.font.pointSize = 8;
    observacao.stretch = true;

    montaAutenticidade(relatorio.addBand(BandKind::Summary, "ppSummaryBand1", 34.0));
    montaRodape(relatorio.addBand(BandKind::PageFooter, "ppFooterBand1", 4.5));
}

QString AssinaturaCertificado(double idMedicao)
{
    // A query of its own leaves the certificate's query and its cursor untouched.
    TQuery assinatura;
    assinatura.DatabaseName = QStringLiteral("Data_Base");
    assinatura.SQL.setText(QStringLiteral("select vorel.assina_certificado(:id) texto"));
    assinatura.ParamByName("id").setAsFloat(idMedicao);
    assinatura.Open();
    return assinatura.FieldByName("texto").AsString();
}

void PreparaQ_Relatorio(TQuery& Q_Relatorio, const QStringList& instrucaoLista, double codigoEmpresa,
                        int escopo, double idMedicao, const TParams* parametrosLista)
{
    // The order matters: the query is closed before its statement changes, and the list's values
    // are copied before preparaRelatorio puts in the certificate's company, scope and identifier,
    // so the copy cannot overwrite them.
    Q_Relatorio.Close();
    Q_Relatorio.SQL.Assign(instrucaoLista);
    if (parametrosLista) Q_Relatorio.Params.AssignValues(*parametrosLista);
    MeasurementSql::preparaRelatorio(Q_Relatorio, codigoEmpresa, escopo, idMedicao);
    Q_Relatorio.Open();
}

TRelatorioAfericao::TRelatorioAfericao()
{
    Q_Relatorio.setObjectName("Q_Relatorio");
    Q_Relatorio.DatabaseName = QStringLiteral("Data_Base");
    // The layout comes first because the header band looked up below exists only afterwards. The
    // handlers capture `this` and the pipeline points at Q_Relatorio, so the object must stay at
    // one address; the deleted copy operations see to that.
    MontaRelatorioAfericao(ppRelatorio, PPL_Relatorio);
    ppRelatorio.BeforePrint = [this](bool& imprime) { ppRelatorioBeforePrint(imprime); };
    ppRelatorio.band(BandKind::PageHeader)->BeforePrint = [this](bool& imprime) { ppHeaderBand1BeforePrint(imprime); };
}

void TRelatorioAfericao::ppRelatorioBeforePrint(bool&)
{
    // Signed each time it prints: the text carries the time of printing.
    QString texto;
    if (Q_Relatorio.Active() && !Q_Relatorio.IsEmpty()) {
        // Back to the first row wherever the cursor was left, so the identifier that gets signed
        // is that row's.
        Q_Relatorio.First();
        texto = AssinaturaCertificado(Q_Relatorio.FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").AsFloat());
    }
    // Set even when nothing was signed, so an empty query clears the text of an earlier print.
    // Code and memo take the same string, so what is read matches what is scanned.
    ppRelatorio.element<ReportQrCode>("ppQrAutenticidade").text = texto;
    ppRelatorio.element<ReportMemo>("ppMemoAutenticidade").text = texto;
}

bool TRelatorioAfericao::Abre(const QStringList& instrucaoLista, double codigoEmpresa, int escopo, double idMedicao,
                              const TParams* parametrosLista)
{
    PreparaQ_Relatorio(Q_Relatorio, instrucaoLista, codigoEmpresa, escopo, idMedicao, parametrosLista);
    return !Q_Relatorio.IsEmpty();
}

void TRelatorioAfericao::ppHeaderBand1BeforePrint(bool&)
{
    auto& logo = ppRelatorio.element<ReportImage>("ppLogoEmpresa");
    // The tag is set before the logo is read, so a missing logo is not asked for again at the next
    // print. A disabled logo keeps tag 0 and is still loaded if it is enabled later.
    if (logo.enabled && logo.tag == 0) {
        logo.tag = 1;
        // LogotipoEmpresa gives nothing for a missing or unreadable logo.
        if (auto imagem = LogotipoEmpresa()) logo.image = *imagem;
    }
    // Replaces the sample caption the footer was laid out with; the label is found by name through
    // the report, although it sits in another band.
    ppRelatorio.element<ReportLabel>("pplblNomeUsuario").caption = UsuarioBanco();
}
