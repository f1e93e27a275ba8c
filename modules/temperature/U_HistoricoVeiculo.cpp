/*
 * Shows one vehicle's temperature history as a chart beside a table, with a summary of the drift
 * between display and thermometer. Carrega, run when the form is shown, reads the measurements
 * into Pontos, and from that list come the chart, the table and the period of the drift query. The
 * labels and the chart panel are then the source for output: ImagemDoGrafico paints the panel into
 * a picture, used by the PNG export and by the report. Both outputs therefore show what the form
 * last loaded.
 */
#include "U_HistoricoVeiculo.h"
#include "Classificacao.h"
#include "FrotaSql.h"
#include "JanelaFrota.h"
#include "MeasurementSql.h"
#include "TextosDoBanco.h"
#include "data/Contexto.h"
#include "db/Query.h"
#include "lang/Lang.h"
#include "reports/U_Preview.h"
#include "reports/U_Relatorio_Default5.h"
#include "ui/Component.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include <QChartView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

using namespace vorel::report;

// The search goes by plate, but the vehicle is identified by codigoEquipamento; both are kept
// because Carrega needs the first to query and the second to pick the rows.
TF_HistoricoVeiculo::TF_HistoricoVeiculo(QObject* owner, double codigoEmpresa, int codigoEquipamento,
                                         const QString& placa)
    : TF_Single_Form5(owner, Inherited), CodigoEmpresa(codigoEmpresa), CodigoEquipamento(codigoEquipamento), Placa(placa)
{
    setObjectName("F_HistoricoVeiculo");
    setCaption("Histórico do Veículo");
    setBorderIcons(true, true);
    setClientSize(1180, 640);

    ToolButton1 = new TToolButton(this, "ToolButton1", ToolBar1, tbsDivider, 8);
    B_SalvaPng = JanelaFrota::botao(this, "B_SalvaPng", "Salva &PNG", "Salva o gráfico como imagem PNG", "save", 75);
    B_Imprime = JanelaFrota::botao(this, "B_Imprime", "&Imprime", "Imprime o gráfico", "print");
    SalvaPng1 = JanelaFrota::itemDeMenu(this, "SalvaPng1", "Salva &PNG", QKeySequence(Qt::CTRL | Qt::Key_S), B_SalvaPng);
    Imprime1 = JanelaFrota::itemDeMenu(this, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);

    pnlVeiculo = new TPanel(this, "pnlVeiculo", this);
    pnlVeiculo->setBevelOuter(bvNone);
    pnlVeiculo->resize(width(), 62);
    pnlVeiculo->setAlign(alTop);
    lblVeiculo = new TLabel(this, "lblVeiculo", pnlVeiculo);
    lblVeiculo->AutoSize = false;
    lblVeiculo->setGeometry(8, 4, 1160, 20);
    lblVeiculo->setFontColor(QColor(0, 0, 128));
    lblVeiculo->setBold(true);
    lblDesvio = new TLabel(this, "lblDesvio", pnlVeiculo);
    lblDesvio->AutoSize = false;
    lblDesvio->setWordWrap(true);  // a narrow window gives the figures a second line
    lblDesvio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesvio->setGeometry(8, 24, 1160, 34);
    // From here the layout places both labels, overriding the rectangles set above. The stretch of
    // 1 gives the spare height to the figures, so they have room to wrap.
    auto* linhas = new QVBoxLayout(pnlVeiculo);
    linhas->setContentsMargins(8, 4, 8, 2);
    linhas->setSpacing(2);
    linhas->addWidget(lblVeiculo);
    linhas->addWidget(lblDesvio, 1);

    auto* corpo = new QWidget(this);
    auto* layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(4, 0, 4, 4);
    splHistorico = new QSplitter(Qt::Horizontal, corpo);
    Own(this, splHistorico, "splHistorico");
    // A widget created with the splitter as parent joins it in creation order: the chart panel
    // becomes index 0 and the table index 1. The stretch factors and sizes below rely on that
    // order.
    pnlGrafico = new QWidget(splHistorico);
    auto* colunaGrafico = new QVBoxLayout(pnlGrafico);
    colunaGrafico->setContentsMargins(0, 0, 0, 4);
    grfHistorico = new TGraficoHistorico(pnlGrafico);
    Own(this, grfHistorico, "grfHistorico");
    lblLegenda = new QLabel(pnlGrafico);
    Own(this, lblLegenda, "lblLegenda");
    lblLegenda->setWordWrap(true);
    lblLegenda->setTextFormat(Qt::RichText);
    lblLegenda->setContentsMargins(8, 0, 8, 0);
    // The chart takes the spare height and the legend just what its text needs. Both sit in
    // pnlGrafico so that rendering that one panel puts the legend in the picture too.
    colunaGrafico->addWidget(grfHistorico, 1);
    colunaGrafico->addWidget(lblLegenda);
    tblHistorico = new QTableWidget(0, 5, splHistorico);
    Own(this, tblHistorico, "tblHistorico");
    tblHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHistorico->verticalHeader()->hide();
    tblHistorico->horizontalHeader()->setStretchLastSection(true);
    // When the window grows, the extra width is shared 3 to 2 between chart and table. The
    // starting sizes, 690 and 470, are close to the same proportion.
    splHistorico->setStretchFactor(0, 3);
    splHistorico->setStretchFactor(1, 2);
    splHistorico->setSizes({690, 470});
    layout->addWidget(splHistorico);
    // The aligned panel fills what the toolbar and header leave free. Adding corpo to its layout
    // moves corpo from the form into this panel.
    auto* alinhado = new TPanel(this, "pnlCorpo", this);
    alinhado->setBevelOuter(bvNone);
    alinhado->setAlign(alClient);
    auto* corpoLayout = new QVBoxLayout(alinhado);
    corpoLayout->setContentsMargins(0, 0, 0, 0);
    corpoLayout->addWidget(corpo);

    Q_Historico = Own(this, new TQuery(this), "Q_Historico");
    Q_Historico->DatabaseName = "Data_Base";
    Q_Historico->SQL.Assign(MeasurementSql::medicao());
    Q_Desvio = Own(this, new TQuery(this), "Q_Desvio");
    Q_Desvio->DatabaseName = "Data_Base";
    // The same statement as the per-vehicle sensor drift window, here narrowed to one vehicle by
    // the extra argument given to preparaDesvio.
    Q_Desvio->SQL.Assign(FrotaSql::desvioPorVeiculo());

    siLang_F_HistoricoVeiculo = Own(this, new TsiLang(this), "siLang_F_HistoricoVeiculo");
    TsiLang* lang = siLang_F_HistoricoVeiculo;
    lang->addProperty("F_HistoricoVeiculo", "caption", {"Histórico do Veículo", "Historial del Vehículo", "Vehicle History"});
    for (const char* nome : {"B_Sair", "Sair1"}) lang->addProperty(nome, "caption", {"&Sair", "&Salir", "E&xit"});
    for (const char* nome : {"B_SalvaPng", "SalvaPng1"})
        lang->addProperty(nome, "caption", {"Salva &PNG", "Guarda &PNG", "Save &PNG"});
    lang->addProperty("B_SalvaPng", "hint",
                      {"Salva o gráfico como imagem PNG", "Guarda el gráfico como imagen PNG", "Save the chart as a PNG picture"});
    for (const char* nome : {"B_Imprime", "Imprime1"}) lang->addProperty(nome, "caption", {"&Imprime", "&Imprime", "&Print"});
    lang->addProperty("B_Imprime", "hint", {"Imprime o gráfico", "Imprime el gráfico", "Print the chart"});
    lang->addString("IDS_VEICULO", {"Veículo", "Vehículo", "Vehicle"});
    lang->addString("IDS_TERMOMETRO", {"Termômetro", "Termómetro", "Thermometer"});
    lang->addString("IDS_DATA", {"Data", "Fecha", "Date"});
    lang->addString("IDS_DIFERENCA", {"Diferença", "Diferencia", "Difference"});
    lang->addString("IDS_RESULTADO", {"Resultado", "Resultado", "Result"});
    lang->addString("IDS_EMPRESA", {"Empresa", "Empresa", "Company"});
    lang->addString("IDS_TITULO", {"Temperaturas de", "Temperaturas de", "Temperatures of"});
    lang->addString("IDS_RESFRIADO", {"Resfriado MI", "Refrigerado MI", "Chilled domestic"});
    lang->addString("IDS_CONGELADO_MI", {"Congelado MI", "Congelado MI", "Frozen domestic"});
    lang->addString("IDS_CONGELADO_ME", {"Congelado ME", "Congelado ME", "Frozen export"});
    // The six placeholders are filled by position in Carrega, so their numbers must keep their
    // meaning in each language even where the wording changes.
    lang->addString("IDS_DESVIO",
                    {"Display × termômetro: %1 aferições comparadas, diferença média %2 Cº, maior %3 Cº, %4 acima da "
                     "tolerância de %5 Cº, tendência %6 Cº a cada 30 dias",
                     "Display × termómetro: %1 mediciones comparadas, diferencia media %2 Cº, mayor %3 Cº, %4 sobre la "
                     "tolerancia de %5 Cº, tendencia %6 Cº cada 30 días",
                     "Display vs thermometer: %1 checks compared, mean difference %2 Cº, largest %3 Cº, %4 above the "
                     "%5 Cº tolerance, trend %6 Cº per 30 days"});
    lang->addString("IDS_SEM_DESVIO", {"Nenhuma aferição com as duas temperaturas.", "Ninguna medición con las dos temperaturas.",
                                       "No check with both temperatures."});

    B_SalvaPng->OnClick = [this](QObject* s) { B_SalvaPngClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    runCreateHandler();
}

TF_HistoricoVeiculo::~TF_HistoricoVeiculo() { runDestroyHandler(); }

QString TF_HistoricoVeiculo::texto(const char* id) const { return siLang_F_HistoricoVeiculo->GetTextOrDefault(id); }

// The order is that of the fields of TextosGrafico: title, vehicle series, thermometer series,
// unit and date axis. Chart and legend both take their words from here, so they name the series
// alike.
TextosGrafico TF_HistoricoVeiculo::textos() const
{
    return {texto("IDS_TITULO") + " " + Placa, texto("IDS_VEICULO"), texto("IDS_TERMOMETRO"), QString::fromUtf8("Cº"),
            texto("IDS_DATA")};
}

void TF_HistoricoVeiculo::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Carrega();
}

void TF_HistoricoVeiculo::Carrega()
{
    // Searches by plate, which need not single out the vehicle; the rows are matched by equipment
    // code afterwards.
    MeasurementSql::preparaPesquisa(*Q_Historico, CodigoEmpresa, MeasurementSql::Todas, Placa);
    Q_Historico->Open();
    Pontos = pontosDoVeiculo(*Q_Historico, CodigoEquipamento);
    // Puts the cursor on this vehicle's first row, to read its description and company. If there
    // is none the walk ends at Eof and both texts stay empty.
    Q_Historico->First();
    while (!Q_Historico->Eof() && Q_Historico->FieldByName("codigo_equipamento").AsInteger() != CodigoEquipamento)
        Q_Historico->Next();
    const QString descricao = Q_Historico->Eof() ? QString() : Q_Historico->FieldByName("descricao_equipamento").AsString();
    const QString empresa = Q_Historico->Eof() ? QString() : Q_Historico->FieldByName("razao_social").AsString();
    lblVeiculo->setCaption(Placa + " - " + descricao + "    " + texto("IDS_EMPRESA") + ": " + empresa);
    const QList<FaixaTemperatura> faixas =
        faixasDaEmpresa(*Q_Historico, {texto("IDS_RESFRIADO"), texto("IDS_CONGELADO_MI"), texto("IDS_CONGELADO_ME")});

    grfHistorico->mostra(Pontos, faixas, textos());
    lblLegenda->setText(legendaDoGrafico(faixas, textos()));

    // The first and last points bound the drift period, which relies on Pontos being in date
    // order, oldest first. Without points both dates are null; the query still runs, but its
    // result is not used, because the test below also looks at Pontos.
    const QDate inicio = Pontos.isEmpty() ? QDate() : Pontos.first().data;
    const QDate fim = Pontos.isEmpty() ? QDate() : Pontos.last().data;
    FrotaSql::preparaDesvio(*Q_Desvio, CodigoEmpresa, inicio, fim, CodigoEquipamento);
    Q_Desvio->Open();
    // A negative value means no tolerance is known and tells preencheTabela to mark nothing.
    double tolerancia = -1;
    if (Q_Desvio->IsEmpty() || Pontos.isEmpty()) {
        lblDesvio->setCaption(texto("IDS_SEM_DESVIO"));
    } else {
        tolerancia = Q_Desvio->FieldByName("tolerancia").AsFloat();
        // Formats one figure of the summary: a dash for null, and a plus sign for positive values
        // where the direction matters. A mean of 1.5 gets a leading plus, while a negative one
        // already carries its minus.
        const auto numero = [this](const char* campo, int casas, bool sinal = false) {
            const TField& f = Q_Desvio->FieldByName(campo);
            if (f.IsNull()) return QString::fromUtf8("—");
            const QString t = Classificacao::textoNumero(f.Value(), casas);
            return sinal && f.AsFloat() > 0 ? "+" + t : t;
        };
        // The six values go in through a single arg call, in the order of %1 to %6, so an inserted
        // text is not searched for further placeholders.
        lblDesvio->setCaption(texto("IDS_DESVIO")
                                  .arg(numero("afericoes", 0), numero("media_diferenca", 2, true),
                                       numero("maior_diferenca", 1), numero("acima_tolerancia", 0),
                                       numero("tolerancia", 1), numero("tendencia", 2, true)));
        // Red as soon as one measurement exceeds the tolerance. Black is set explicitly, since an
        // earlier load may have left the label red.
        lblDesvio->setFontColor(Q_Desvio->FieldByName("acima_tolerancia").AsInteger() > 0 ? QColor(200, 0, 0)
                                                                                          : QColor(0, 0, 0));
    }
    // Called last, because the table needs the tolerance found above to mark its differences.
    preencheTabela(tolerancia);
}

// Fills the table from Pontos, replacing the cells of an earlier load. A negative tolerance
// switches the red marking off.
void TF_HistoricoVeiculo::preencheTabela(double tolerancia)
{
    tblHistorico->setHorizontalHeaderLabels({texto("IDS_DATA"), texto("IDS_VEICULO") + QString::fromUtf8(" Cº"),
                                             texto("IDS_TERMOMETRO") + QString::fromUtf8(" Cº"), texto("IDS_DIFERENCA"),
                                             texto("IDS_RESULTADO")});
    tblHistorico->setRowCount(int(Pontos.size()));
    // Newest first: the table is read from the top, the chart from the left.
    for (int i = 0; i < Pontos.size(); ++i) {
        // Reads the list backwards: with 3 points, row 0 takes index 2 and row 2 takes index 0.
        const PontoHistorico& p = Pontos[Pontos.size() - 1 - i];
        const QVariant diferenca = p.diferenca();
        const QStringList celulas = {p.data.toString("dd/MM/yyyy"), Classificacao::textoNumero(p.veiculo, 1),
                                     Classificacao::textoNumero(p.termometro, 1),
                                     Classificacao::textoNumero(diferenca, 1), traduzTextoDoBanco(p.status)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Columns 1 to 3 are the numbers: vehicle, thermometer and difference. Right alignment
            // lines up their digits, while the date and result stay on the left.
            if (c >= 1 && c <= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The size of the difference counts, not its direction, and the limit itself is still
            // within tolerance: at 2.0, a difference of -2.5 turns red and one of 2.0 does not. A
            // null difference is left unmarked.
            if (c == 3 && tolerancia >= 0 && !diferenca.isNull() && std::abs(diferenca.toDouble()) > tolerancia)
                item->setForeground(QColor(200, 0, 0));
            // The table takes ownership of the item and deletes the one it replaces.
            tblHistorico->setItem(i, c, item);
        }
    }
    tblHistorico->resizeColumnsToContents();
}

// Paints the chart panel, legend included, at any requested size without changing the widget on
// screen.
QImage TF_HistoricoVeiculo::ImagemDoGrafico(const QSize& tamanho) const
{
    QImage imagem(tamanho, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before painting. The white also remains
    // as the background, because the render call leaves out the panel's own.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Laid out at the window's size, scaled to the picture's: the chart and its legend.
    const QSize vista = pnlGrafico->size().isEmpty() ? QSize(900, 560) : pnlGrafico->size();
    // Width and height are scaled separately, so the panel fills the picture exactly, even at the
    // cost of its proportions. With the 900 by 560 fallback and a picture of 1800 by 1100, the
    // factors are 2 and about 1.96.
    pintor.scale(double(tamanho.width()) / vista.width(), double(tamanho.height()) / vista.height());
    pnlGrafico->render(&pintor, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

void TF_HistoricoVeiculo::SalvaPng(const QString& arquivo) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit. If opening, encoding
    // or committing fails, the chain stops there, an existing file keeps its content and the
    // caller gets an exception with the reason.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || !ImagemDoGrafico(pnlGrafico->size() * 2).save(&saida, "PNG")
        || !saida.commit())
        throw std::runtime_error(("Não foi possível gravar " + arquivo + ": " + saida.errorString()).toStdString());
}

void TF_HistoricoVeiculo::B_SalvaPngClick(QObject*)
{
    // The plate is proposed as the file name. Cancelling the dialog returns an empty name, and
    // nothing is written.
    const QString arquivo = QFileDialog::getSaveFileName(this, B_SalvaPng->Hint(), Placa + ".png", "PNG (*.png)");
    if (arquivo.isEmpty()) return;
    SalvaPng(arquivo);
}

// Builds the report from the captions and chart as they stand, without running a query, so the
// form has to be loaded first. The caller owns the result.
std::unique_ptr<TF_Relatorio_Default5> TF_HistoricoVeiculo::Relatorio() const
{
    auto relatorio = std::make_unique<TF_Relatorio_Default5>();
    relatorio->QuickRep.title = Caption();
    relatorio->QRLabel1->caption = Caption() + " " + Placa;
    const double largura = relatorio->QuickRep.bandWidth();
    // The band's 560 units hold three stacked parts: the vehicle line from 4, the chart from 26 to
    // 466 and the drift text from 476 to 536. Making one taller means moving those below it, and
    // the band's height if they no longer fit.
    auto& banda = relatorio->QuickRep.addBand(BandKind::Detail, "DetailBand1", 560);
    auto& veiculo = banda.add<ReportLabel>("QRLabelVeiculo");
    veiculo.caption = lblVeiculo->Caption();
    veiculo.left = 0, veiculo.top = 4, veiculo.width = largura;
    veiculo.font.pointSize = 10, veiculo.font.bold = true;
    auto& grafico = banda.add<ReportImage>("QRImageGrafico");
    grafico.left = 0, grafico.top = 26, grafico.width = largura, grafico.height = 440;
    // The picture is rendered at a fixed size, larger than its place on the page, so the print
    // does not depend on the window's size for its resolution.
    grafico.image = ImagemDoGrafico(QSize(1800, 1100));
    auto& desvio = banda.add<ReportMemo>("QRMemoDesvio");
    desvio.text = lblDesvio->Caption();
    desvio.left = 0, desvio.top = 476, desvio.width = largura, desvio.height = 60;
    desvio.font.pointSize = 10;
    return relatorio;
}

void TF_HistoricoVeiculo::B_ImprimeClick(QObject*)
{
    // Declared before the preview so that it is destroyed after it: the preview works on a pointer
    // to this report's QuickRep.
    const std::unique_ptr<TF_Relatorio_Default5> relatorio = Relatorio();
    auto* preview = new TF_Preview(this);
    // The preview has the form as parent, which would keep it until the form closes. This pointer
    // deletes it when the method ends, also if Execute throws, and its destruction removes it from
    // the parent.
    const std::unique_ptr<TF_Preview> libera(preview);
    preview->Execute(&relatorio->QuickRep);
}
