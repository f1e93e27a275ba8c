/*
 * Builds a form over the rows of inconsistencia_contabilizacao and feeds the same query to both a
 * grid and a printed report. The constructor creates the query, then the grid and the report on
 * top of it, sets the handlers, and at the end opens the query and runs the creation handler. That
 * handler stores the company name and the period as text, which a callback copies into the
 * report's labels before printing. The print button generates the document from the open query and
 * passes it to the print dialog.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "data/Contexto.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "report/ReportOutput.h"
#include "reports/DataSetReport.h"
#include "reports/RelatorioInconsistencia.h"

using namespace vorel::report;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Besides all the columns, the select adds descricao, the first 250 characters of descricao_erro,
// and the last grid column binds to that shortened text. Rows come by date and, within a date, by
// especie.
const char* const kInconsistenciaSql[] = {
    "select i.*,",
    "       substr(i.descricao_erro, 1, 250) descricao",
    "  from vorel_fis.inconsistencia_contabilizacao i",
    "order by i.data,",
    "         i.especie",
    " ",
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject* owner)
    : TF_Single_Form5(owner, Inherited), Q_Relatorio(nullptr)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    setBorderIcons(true, true);
    setClientSize(885, 560);

    ToolButton1 = new TToolButton(this, QStringLiteral("ToolButton1"), ToolBar1, tbsDivider, 8);
    B_Imprime = new TSpeedButton(this, QStringLiteral("B_Imprime"), ToolBar1);
    makeToolStripButton(B_Imprime, 74, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                        QStringLiteral("print"));
    B_Imprime->ShowHint = true;

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->DatabaseName = QStringLiteral("Data_Base");
    QStringList sql;
    // The pieces are joined with line breaks, which keep the words at the end and start of
    // neighbouring lines apart.
    for (const char* line : kInconsistenciaSql) sql << QString::fromUtf8(line);
    Q_Inconsistencia->SQL.setText(sql.join(QLatin1Char('\n')));
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    cxGrid1 = new TcxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->setAlign(alClient);
    cxGrid1Level1 = new TcxGridLevel(this, QStringLiteral("cxGrid1Level1"), cxGrid1);
    cxGrid1DBTableView1 = new TcxGridDBTableView(this, QStringLiteral("cxGrid1DBTableView1"), cxGrid1);
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    // Captions are decoded as UTF-8 because some carry accents, as in Espécie; the field names are
    // plain ASCII. The suffix completes the object name, so DATA becomes cxGrid1DBTableView1DATA.
    const auto column = [this](const char* name, const char* caption, const char* field, int width) {
        auto* c = new TcxGridDBColumn(this, QStringLiteral("cxGrid1DBTableView1") + QLatin1String(name),
                                      cxGrid1DBTableView1);
        c->setCaption(QString::fromUtf8(caption));
        c->setFieldName(QString::fromLatin1(field));
        c->setWidth(width);
        c->HeaderAlignmentHorz = Qt::AlignHCenter;
        return c;
    };
    cxGrid1DBTableView1CODIGO_EMPRESA = column("CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76);
    cxGrid1DBTableView1DATA = column("DATA", "Data", "DATA", 74);
    cxGrid1DBTableView1CHAVE = column("CHAVE", "Chave", "CHAVE", 69);
    cxGrid1DBTableView1ESPECIE = column("ESPECIE", "Espécie", "ESPECIE", 126);
    cxGrid1DBTableView1DOCUMENTO = column("DOCUMENTO", "Documento", "DOCUMENTO", 146);
    // The description takes the rest of the grid's width.
    cxGrid1DBTableView1DESCRICAO = column("DESCRICAO", "Descrição", "DESCRICAO", 885 - 76 - 74 - 69 - 126 - 146 - 20);
    // The first five widths add up to 491, which leaves 885 - 491 - 20 = 374 for the description.
    cxGrid1DBTableView1->setColumnAutoWidth(true);
    cxGrid1DBTableView1->setFooter(true);
    // The footer counts rows and shows the result under the company column.
    cxGrid1DBTableView1->AddFooterSummary(skCount, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Total:,0"),
                                          cxGrid1DBTableView1CODIGO_EMPRESA);
    cxGrid1Level1->setGridView(cxGrid1DBTableView1);

    desenhaRelatorioInconsistencia(Relatorio);
    Q_Relatorio.setDataSet(Q_Inconsistencia);
    // Relatorio keeps a pointer to Q_Relatorio; both are members of this form, so neither may be
    // moved to a shorter-lived owner.
    Relatorio.pipeline = &Q_Relatorio;
    // Captures this and runs when printing begins, so the labels take the strings as they are
    // then, not as they were at construction.
    Relatorio.BeforePrint = [this](bool&) { RelatorioBeforePrint(this); };

    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };

    // Active in the design: the list is there before the creation handler runs.
    Q_Inconsistencia->Open();
    // OnCreate has to be assigned by now, or the company and period strings would stay empty.
    runCreateHandler();
}

// The global pointer is cleared only while it still refers to this instance, so destroying an
// older form leaves the pointer to a newer one intact.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    runDestroyHandler();
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Start and end both come from the server's current date, so the period normally spans one
    // day, such as "05/03/2026 a 05/03/2026".
    const QString inicio = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = inicio + QStringLiteral(" a ") + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) { TF_Single_Form5::FormShow(Sender); }

// The labels are looked up by name; pplbEmpresa and pplbPeriodo must match the names given when
// the report was drawn.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    Relatorio.element<ReportLabel>(QStringLiteral("pplbEmpresa")).caption = sEmpresaContabil;
    Relatorio.element<ReportLabel>(QStringLiteral("pplbPeriodo")).caption = sPeriodoContabil;
}

// Works on the query that also feeds the grid, so the document is built from the rows of its last
// opening.
ReportDocument TF_ProcessarContabilizacaoInconsistencia::GeraRelatorio()
{
    return generateOverDataSet(Relatorio, Q_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) { printWithDialog(GeraRelatorio(), this); }
