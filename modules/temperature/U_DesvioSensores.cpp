/*
 * Shows how far the vehicles' temperature displays drift from the thermometer, for one company
 * over a chosen period, grouped by vehicle or by refrigeration-unit brand. The constructor builds
 * two parallel chains of query, data source and grid view, and the radio group decides which chain
 * is in use. Atualiza checks the period, opens the matching query and puts its view on the single
 * grid level. Listagem turns that same view into a printable listing, with the grouping, period
 * and tolerance in its headings.
 */
#include "U_DesvioSensores.h"
#include "Classificacao.h"
#include "JanelaFrota.h"
#include "data/Contexto.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "reports/U_Listagem5.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include <QDateEdit>

namespace {

// The name given through Own identifies the edit within the form. The display format is day first,
// matching the text that Listagem prints for the period.
QDateEdit* campoData(QObject* owner, const QString& nome, QWidget* pai, const QRect& onde)
{
    auto* d = new QDateEdit(pai);
    Own(owner, d, nome);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    d->setGeometry(onde);
    return d;
}

}  // namespace

TF_DesvioSensores::TF_DesvioSensores(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa)
    : TF_JanelaFrota(owner, codigoEmpresa, nomeEmpresa,
                     {"F_DesvioSensores", "Desvio dos Sensores", QSize(980, 560), "Calcula os desvios do período",
                      "Imprime o relatório de desvios", 70, QRect(8, 8, 70, 21), QRect(84, 8, 460, 21)})
{
    lblTolerancia = rotulo("lblTolerancia", QString(), QRect(560, 8, 400, 21));
    lblPeriodo = rotulo("lblPeriodo", "Período", QRect(8, 38, 70, 22));
    edtInicio = campoData(this, "edtInicio", pnlFiltro, QRect(84, 38, 110, 22));
    lblAte = rotulo("lblAte", "até", QRect(200, 38, 30, 22));
    edtFim = campoData(this, "edtFim", pnlFiltro, QRect(234, 38, 110, 22));
    // One reading of DataHoraServidor serves both ends, so the period cannot be split by midnight
    // passing between two calls. With 15/03/2024 it runs from 15/03/2023 to 15/03/2024.
    const QDate hoje = DataHoraServidor().date();
    edtFim->setDate(hoje);
    edtInicio->setDate(hoje.addYears(-1));
    rdgAgrupamento = new TRadioGroup(this, "rdgAgrupamento", pnlFiltro);
    rdgAgrupamento->setShowFrame(false);
    rdgAgrupamento->setColumns(2);
    rdgAgrupamento->setItems({"Por veículo", "Por marca do equipamento de frio"});
    rdgAgrupamento->setItemIndex(0);
    rdgAgrupamento->setGeometry(360, 36, 420, 26);
    setTabOrder(edtInicio, edtFim);
    setTabOrder(edtFim, rdgAgrupamento);

    // Creates a query that stays closed, with its statement fixed here. The parameters are filled
    // on each run by preparaDesvio in Atualiza.
    const auto consulta = [this](const char* nome, const QStringList& sql) {
        auto* q = Own(this, new TQuery(this), nome);
        q->DatabaseName = "Data_Base";
        q->SQL.Assign(sql);
        return q;
    };
    Q_DesvioVeiculo = consulta("Q_DesvioVeiculo", FrotaSql::desvioPorVeiculo());
    Q_DesvioMarca = consulta("Q_DesvioMarca", FrotaSql::desvioPorMarca());
    DS_DesvioVeiculo = Own(this, new TDataSource(this), "DS_DesvioVeiculo");
    DS_DesvioVeiculo->setDataSet(Q_DesvioVeiculo);
    DS_DesvioMarca = Own(this, new TDataSource(this), "DS_DesvioMarca");
    DS_DesvioMarca->setDataSet(Q_DesvioMarca);

    // The grid and its level must exist before the two views are created on cxGrid1 and one of
    // them is put on cxGrid1Level1.
    montaGrade();
    grdVeiculos = new TcxGridDBTableView(this, "grdVeiculos", cxGrid1);
    grdMarcas = new TcxGridDBTableView(this, "grdMarcas", cxGrid1);
    using JanelaFrota::coluna;
    coluna(this, grdVeiculos, "PLACA", "Placa", 80);
    coluna(this, grdVeiculos, "DESCRICAO_EQUIPAMENTO", "Veículo", 230);
    coluna(this, grdMarcas, "MARCA", "Marca", 230);
    coluna(this, grdMarcas, "VEICULOS", "Veículos", 70);
    // Both statements must return these five fields, since the two views share the columns. The
    // identifying columns added above are what differs: plate and description for a vehicle, brand
    // and vehicle count for a brand.
    for (TcxGridDBTableView* v : {grdVeiculos, grdMarcas}) {
        coluna(this, v, "AFERICOES", "Aferições", 70);
        coluna(this, v, "MEDIA_DIFERENCA", "Diferença Média", 100);
        coluna(this, v, "MAIOR_DIFERENCA", "Maior Diferença", 100);
        coluna(this, v, "ACIMA_TOLERANCIA", "Acima da Tolerância", 120);
        coluna(this, v, "TENDENCIA", "Tendência (Cº/30 dias)", 140);
        v->setColumnAutoWidth(true);
    }
    grdVeiculos->setDataSource(DS_DesvioVeiculo);
    grdMarcas->setDataSource(DS_DesvioMarca);
    // Matches the radio group's initial index 0. Each view stays bound to its own query, so
    // changing the grouping swaps the view and needs no columns rebuilt.
    cxGrid1Level1->setGridView(grdVeiculos);

    siLang_F_DesvioSensores = Own(this, new TsiLang(this), "siLang_F_DesvioSensores");
    TsiLang* lang = siLang_F_DesvioSensores;
    lang->addProperty("F_DesvioSensores", "caption", {"Desvio dos Sensores", "Desvío de los Sensores", "Sensor Drift"});
    traduzComuns(lang, {"Calcula os desvios do período", "Calcula los desvíos del período", "Compute the period's drift"},
                 {"Imprime o relatório de desvios", "Imprime el informe de desvíos", "Print the drift report"});
    lang->addProperty("lblPeriodo", "caption", {"Período", "Período", "Period"});
    lang->addProperty("lblAte", "caption", {"até", "hasta", "to"});
    // One item per line, in the order of setItems: Agrupamento goes by the index, so a translation
    // that swapped the lines would label the groupings the wrong way round.
    lang->addProperty("rdgAgrupamento", "items",
                      {"Por veículo\nPor marca do equipamento de frio", "Por vehículo\nPor marca del equipo de frío",
                       "Per vehicle\nPer refrigeration unit brand"});
    const struct {
        const char* campo;
        Texts textos;
    } titulos[] = {{"PLACA", {"Placa", "Matrícula", "Plate"}},
                   {"DESCRICAO_EQUIPAMENTO", {"Veículo", "Vehículo", "Vehicle"}},
                   {"MARCA", {"Marca", "Marca", "Brand"}},
                   {"VEICULOS", {"Veículos", "Vehículos", "Vehicles"}},
                   {"AFERICOES", {"Aferições", "Mediciones", "Checks"}},
                   {"MEDIA_DIFERENCA", {"Diferença Média", "Diferencia Media", "Mean Difference"}},
                   {"MAIOR_DIFERENCA", {"Maior Diferença", "Mayor Diferencia", "Largest Difference"}},
                   {"ACIMA_TOLERANCIA", {"Acima da Tolerância", "Sobre la Tolerancia", "Above Tolerance"}},
                   {"TENDENCIA", {"Tendência (Cº/30 dias)", "Tendencia (Cº/30 días)", "Trend (Cº/30 days)"}}};
    // Columns are found by grid name plus field name, so this must come after they are created.
    // The 9 titles give 18 names for the two grids, of which 14 exist; grdMarcasPLACA, for one, is
    // skipped because brands have no plate column.
    for (const auto& t : titulos)
        for (const char* grade : {"grdVeiculos", "grdMarcas"})
            if (findChild<QObject*>(QString(grade) + t.campo)) lang->addProperty(QString(grade) + t.campo, "caption", t.textos);
    lang->addString("IDS_TOLERANCIA", {"Tolerância da empresa: %1 Cº", "Tolerancia de la empresa: %1 Cº",
                                       "Company tolerance: %1 Cº"});
    lang->addString("IDS_PERIODO_INVALIDO", {"A data inicial é posterior à final. Por favor, verifique!",
                                             "La fecha inicial es posterior a la final. ¡Por favor, verifique!",
                                             "The start date is after the end date. Please check!"});

    // Connected once the queries and views exist, because the handler goes straight to Atualiza,
    // which uses them.
    rdgAgrupamento->OnClick = [this](QObject* s) { rdgAgrupamentoClick(s); };
    runCreateHandler();
}

// Runs in this class's destructor, while the members declared here can still be used by the
// handler.
TF_DesvioSensores::~TF_DesvioSensores() { runDestroyHandler(); }

// Index 1 means brand; any other value, including no selection, falls back to vehicle. Atualiza,
// GradeAtual and the listing's view depend on this one reading of the radio group.
FrotaSql::Agrupamento TF_DesvioSensores::Agrupamento() const
{
    return rdgAgrupamento->ItemIndex() == 1 ? FrotaSql::PorMarca : FrotaSql::PorVeiculo;
}

TcxGridDBTableView* TF_DesvioSensores::GradeAtual() const
{
    return Agrupamento() == FrotaSql::PorMarca ? grdMarcas : grdVeiculos;
}

void TF_DesvioSensores::Atualiza()
{
    // A start equal to the end passes and gives a one-day period. A later start shows the warning,
    // moves the focus to the start date and aborts before a query is touched, so the previous
    // result stays on screen.
    if (edtInicio->date() > edtFim->date()) {
        MessageDlg(siLang_F_DesvioSensores->GetTextOrDefault("IDS_PERIODO_INVALIDO"), mtWarning, mbOK);
        edtInicio->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    // Must choose the same side as GradeAtual, or the grid would show the query that was not run.
    TQuery* q = Agrupamento() == FrotaSql::PorMarca ? Q_DesvioMarca : Q_DesvioVeiculo;
    FrotaSql::preparaDesvio(*q, CodigoEmpresa, edtInicio->date(), edtFim->date());
    q->Open();
    // The view is switched after Open returns, so a statement that fails does not bring up the
    // other grid.
    cxGrid1Level1->setGridView(GradeAtual());
    // Every row carries the company's tolerance; without rows it is not known here.
    lblTolerancia->setCaption(q->IsEmpty() ? QString()
                                           : siLang_F_DesvioSensores->GetTextOrDefault("IDS_TOLERANCIA")
                                                 .arg(Classificacao::textoNumero(q->FieldByName("tolerancia").Value(), 1)));
}

void TF_DesvioSensores::rdgAgrupamentoClick(QObject*) { Atualiza(); }

std::unique_ptr<TF_Listagem5> TF_DesvioSensores::Listagem() const
{
    // Builds the period text for the sub-heading, for example "15/03/2023 - 15/03/2024".
    const QString periodo = edtInicio->date().toString("dd/MM/yyyy") + " - " + edtFim->date().toString("dd/MM/yyyy");
    // The heading joins the window caption and the chosen item, as in "Desvio dos Sensores - Por
    // veículo", in the language on screen. The tolerance part is blank when the last run found no
    // rows.
    return JanelaFrota::listagemDaGrade(GradeAtual(), Caption() + " - " + rdgAgrupamento->Items().value(rdgAgrupamento->ItemIndex()),
                                        lblNomeEmpresa->Caption() + "    " + periodo + "    " + lblTolerancia->Caption());
}
