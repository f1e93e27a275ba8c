/*
 * Runs the list window of vehicle temperature measurements: company, scope and plate feed one
 * search query whose rows fill a banded grid. The constructor builds the controls and binds the
 * events, FormCreate makes the entry form on the list's data source, and FormShow opens the
 * companies and runs the first search. New, change and delete hand the main query to that entry
 * form; new and change then reopen the list and look for the row again. A new row gets its
 * defaults in the query's insert event, from parameters read for the selected company.
 */
#include "U_AfericaoTemperaturaVeicular.h"
#include "ConsultasAfericao.h"
#include "MeasurementSql.h"
#include "NovaAfericao.h"
#include "RelatorioAfericao.h"
#include "U_AfericaoTemperaturaVeicularDetalhe.h"
#include "U_DesvioSensores.h"
#include "TextosDoBanco.h"
#include "U_HistoricoAlteracoes.h"
#include "U_HistoricoVeiculo.h"
#include "U_Vencimentos.h"
#include "data/Contexto.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "framework/ModuleForms.h"
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/CxGridStyle.h"
#include "lang/Lang.h"
#include "reports/U_Preview.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/DBLookupComboBox.h"
#include "ui/Edit.h"
#include "ui/Glyphs.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <QFontMetrics>
#include <QHash>
#include <QScopeGuard>
#include <memory>

namespace {

// The image list's pictures, in the order criaGrade adds them.
enum Figura { TrianguloVermelho = 0, TrianguloAmarelo = 1, VistoVerde = 2 };

// The comma expression calls the registration and then yields true, so the constant exists only to
// have the factory registered while static objects are initialised.
const bool registered = (RegisterListFormFactory([](QObject* owner) -> QWidget* {
                             return Application()->CreateForm<TF_AfericaoTemperaturaVeicular>(owner);
                         }),
                         true);

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

struct Banda {
    const char* titulo;
    int largura;
    std::initializer_list<Coluna> colunas;
};

// The titles are only marked here and go through tr() when the grid is built, because this table
// is initialised before a translator can be counted on. The bands add up to 382 + 199 + 140 + 236
// + 247 = 1204, the width the window's client size allows for; a wider band needs a wider window.
const Banda kBandas[] = {
    {QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Aferição"), 382,
     {{"ID_EQUIPAMENTO_CTL_TEMPERATURA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Código"), 49},
      {"DATA_CONFERENCIA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Data"), 74},
      {"PLACA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Placa"), 99},
      {"DESCRICAO_TIPO_EQUIPAMENTO", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Tipo"), 80},
      {"TEMPERATURA_VEICULO", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Temperatura"), 80}}},
    {QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Resultado"), 199, {{"STATUS", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Status"), 167}, {"ICONE_RESULTADO", "..", 32}}},
    {QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Próxima Ação"), 140, {{"DATA_PROXIMA_ACAO", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Data"), 103}, {"STATUS_ICONE_ACAO", "..", 37}}},
    {QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Motorista"), 236, {{"CODIGO_MOTORISTA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Código"), 56}, {"NOME_MOTORISTA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Nome"), 181}}},
    {QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Transporte"), 247,
     {{"SEQUENCIAL_TRANSPORTADORA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Código"), 72}, {"RAZAO_TRANSPORTADORA", QT_TRANSLATE_NOOP("TF_AfericaoTemperaturaVeicular", "Razão Social"), 167}}},
};

TLabel* rotulo(QObject* owner, const QString& name, QWidget* parent, const QString& texto, const QRect& onde,
               Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* label = new TLabel(owner, name, parent);
    label->AutoSize = false;
    label->setCaption(texto);
    label->setAlignment(alinhamento | Qt::AlignVCenter);
    label->setGeometry(onde);
    return label;
}

}  // namespace

TF_AfericaoTemperaturaVeicular::TF_AfericaoTemperaturaVeicular(QObject* owner)
    : TF_EntryGrid5(owner, Inherited)
{
    setObjectName("F_AfericaoTemperaturaVeicular");
    setCaption(tr("Aferição Temperatura Veicular"));
    // Wide enough for the bands at their design widths (1204) and the scroll bar.
    setClientSize(1240, 620);

    MainTable->SQL.Assign(MeasurementSql::medicao());
    UPD_MainTable->InsertSQL.Assign(MeasurementSql::insercao());
    UPD_MainTable->ModifySQL.Assign(MeasurementSql::alteracao());
    UPD_MainTable->DeleteSQL.Assign(MeasurementSql::exclusao());

    Q_Empresa = Own(this, new TQuery(this), "Q_Empresa");
    Q_Empresa->DatabaseName = "Data_Base";
    Q_Empresa->SQL.Assign(MeasurementSql::empresas());
    DS_Empresa = Own(this, new TDataSource(this), "DS_Empresa");
    DS_Empresa->AutoEdit = false;
    DS_Empresa->setDataSet(Q_Empresa);
    Q_Parametros = Own(this, new TQuery(this), "Q_Parametros");
    Q_Parametros->DatabaseName = "Data_Base";
    Q_Parametros->SQL.Assign(MeasurementSql::parametros());
    Relatorio = std::make_unique<TRelatorioAfericao>();

    criaPainel();
    criaGrade();
    criaBotoesFrota();
    criaBotaoAlteracoes();

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };
    MainTable->AfterRowsRead = [this](TDataSet* d) { MainTableAfterRowsRead(d); };
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    // Comes last, when the controls exist and OnCreate is bound; FormCreate then builds the entry
    // form on DS_MainTable.
    runCreateHandler();
}

// Called from this class's own destructor because FormDestroy uses members of this class, which
// would already be gone by the time the base destructor runs.
TF_AfericaoTemperaturaVeicular::~TF_AfericaoTemperaturaVeicular() { runDestroyHandler(); }

void TF_AfericaoTemperaturaVeicular::criaPainel()
{
    pnlTemp = new TPanel(this, "pnlTemp", this);
    pnlTemp->setBevelOuter(bvNone);
    pnlTemp->resize(width(), 109);
    pnlTemp->setAlign(alTop);

    lblEmpresa = rotulo(this, "lblEmpresa", pnlTemp, tr("Empresa"), QRect(8, 14, 56, 21), Qt::AlignRight);
    cbEmpresas = new TDBLookupComboBox(this, "cbEmpresas", pnlTemp);
    cbEmpresas->setGeometry(72, 14, 420, 21);
    cbEmpresas->setListSource(DS_Empresa);
    cbEmpresas->KeyField = "CODIGO_EMPRESA";
    cbEmpresas->ListField = "RAZAO_SOCIAL";

    Label1 = rotulo(this, "Label1", pnlTemp, tr("Aferições"), QRect(8, 44, 56, 24), Qt::AlignRight);
    rdgAfericoes = new TRadioGroup(this, "rdgAfericoes", pnlTemp);
    rdgAfericoes->setShowFrame(false);
    rdgAfericoes->setColumns(2);
    rdgAfericoes->setItems({tr("Todas"), tr("Última por Placa (Equipamento)")});
    // The window starts with the latest measurement of each plate. The index is set before OnClick
    // is bound, so setting it cannot start a search while the window is still being built.
    rdgAfericoes->setItemIndex(1);
    rdgAfericoes->setGeometry(72, 44, 420, 24);
    rdgAfericoes->OnClick = [this](QObject* s) { rdgAfericoesClick(s); };

    Label5 = rotulo(this, "Label5", pnlTemp, tr("Placa"), QRect(8, 76, 56, 21), Qt::AlignRight);
    edtPlaca = new TEdit(this, "edtPlaca", pnlTemp);
    edtPlaca->setGeometry(72, 76, 77, 21);
    edtPlaca->OnExit = [this](QObject* s) { edtPlacaExit(s); };
    btnVeiculo = new TSpeedButton(this, "btnVeiculo", pnlTemp);
    btnVeiculo->setFlat(true);
    btnVeiculo->setGlyph("find");
    btnVeiculo->setGeometry(151, 75, 23, 23);
    // Without focus of its own, a click on the button does not by itself take the focus from the
    // plate box, so a half-typed plate is not checked just because the user reaches for the
    // search.
    btnVeiculo->setFocusPolicy(Qt::NoFocus);
    btnVeiculo->OnClick = [this](QObject* s) { btnVeiculoClick(s); };
    lblPlaca = rotulo(this, "lblPlaca", pnlTemp, tr("<Todos>"), QRect(180, 76, 320, 21));
    lblPlaca->setFontColor(QColor(0, 0, 128));
    lblPlaca->setBold(true);
    lblLeitura = rotulo(this, "lblLeitura", pnlTemp, tr("Lendo aferições…"), QRect(520, 76, 240, 21));
    lblLeitura->setFontColor(QColor(0, 0, 128));
    lblLeitura->setVisible(false);

    // The captions as wide as the widest of them in the user's language, the
    // controls right after them.
    int largura = 56;
    for (TLabel* l : {lblEmpresa, Label1, Label5}) largura = std::max(largura, l->sizeHint().width());
    // The controls move by as much as the captions outgrow their 56 pixels: if the widest needs
    // 70, all three captions become 70 wide and the company box moves from 72 to 86. When every
    // caption fits, the shift is 0 and nothing moves.
    const int desvio = largura - 56;
    for (TLabel* l : {lblEmpresa, Label1, Label5}) l->resize(largura, l->height());
    for (QWidget* w : std::initializer_list<QWidget*>{cbEmpresas, rdgAfericoes, edtPlaca, btnVeiculo, lblPlaca, lblLeitura})
        w->move(w->x() + desvio, w->y());
    rdgAfericoes->resize(std::max(rdgAfericoes->width(), rdgAfericoes->sizeHint().width()), rdgAfericoes->height());

    setTabOrder(cbEmpresas, rdgAfericoes);
    setTabOrder(rdgAfericoes, edtPlaca);
}

void TF_AfericaoTemperaturaVeicular::criaGrade()
{
    imgList = new TImageList(this, "imgList", 16, 16);
    for (const char* figura : {"warning-red", "warning-yellow", "check-green"}) imgList->Add(drawGlyph(figura));

    auto* folha = new TcxGridTableViewStyleSheet(this, "GridTableViewStyleSheetWindowsStandard");
    folha->Caption = "Windows Standard";
    folha->Content.Font = QFont("Verdana", 8);
    folha->Content.Color = QColor(Qt::white);
    folha->Content.TextColor = QColor(Qt::black);
    folha->ContentEven.Color = QColor(Qt::white);
    folha->ContentOdd.Color = QColor(241, 240, 237);  // every second row
    folha->Header.Color = QColor(222, 222, 188);
    folha->Header.TextColor = QColor(Qt::black);
    folha->BandHeader.Font = QFont("Tahoma", 10);
    folha->BandHeader.Color = QColor(212, 208, 200);
    folha->BandHeader.TextColor = QColor(Qt::black);
    folha->Selection.Color = QColor(10, 36, 106);
    folha->Selection.TextColor = QColor(Qt::white);
    GridTableViewStyleSheetWindowsStandard = folha;

    cxGrid1 = new TcxGrid(this, "cxGrid1", this);
    cxGrid1->setAlign(alClient);
    cxGrid1Level1 = new TcxGridLevel(this, "cxGrid1Level1", cxGrid1);
    grdPrincipal = new TcxGridDBBandedTableView(this, "grdPrincipal", cxGrid1);
    cxGrid1Level1->setGridView(grdPrincipal);
    for (const Banda& banda : kBandas) {
        const int indice = grdPrincipal->AddBand(tr(banda.titulo), banda.largura);
        for (const Coluna& c : banda.colunas) {
            auto* coluna = new TcxGridDBBandedColumn(this, QString("grdPrincipal") + c.campo, grdPrincipal, indice);
            coluna->setCaption(tr(c.titulo));
            coluna->setFieldName(c.campo);
            coluna->setWidth(c.largura);
            coluna->HeaderAlignmentHorz = Qt::AlignHCenter;
        }
    }
    // The verdicts and body types the statement writes, in the user's language.
    for (const char* campo : {"STATUS", "DESCRICAO_TIPO_EQUIPAMENTO"})
        grdPrincipal->GetColumnByFieldName(campo)->OnGetDisplayText = traduzTextoDoBanco;
    // However narrow the window, a column is never narrower than its title and its
    // widest value of a known shape (the longest verdict, a date, a code): only the
    // names give up room.
    const QFontMetrics medida(folha->Content.Font.value_or(font()));
    // The header style sets colours but no font, so titles are measured in the form's font, while
    // the values above are measured in the Verdana of the content style.
    const QFontMetrics medidaTitulo(folha->Header.Font.value_or(font()));
    // Samples for measuring only, made of wide characters where the real value varies. A column
    // listed here is never squeezed below its sample; one that is missing may be cut to 60 pixels.
    const QHash<QString, QStringList> exemplos{
        {"STATUS", {"Aprovado Congelado - MI/ME", "Aprovado Resfriado - MI", "Reprovado"}},
        {"DESCRICAO_TIPO_EQUIPAMENTO", {"Carreta", "Truk", "Outros"}},
        {"ID_EQUIPAMENTO_CTL_TEMPERATURA", {"888888"}},
        {"DATA_CONFERENCIA", {"88/88/8888"}},
        {"DATA_PROXIMA_ACAO", {"88/88/8888"}},
        {"PLACA", {"MMM-8888"}},
        {"TEMPERATURA_VEICULO", {"-88,8"}},
        {"CODIGO_MOTORISTA", {"8888"}},
        {"SEQUENCIAL_TRANSPORTADORA", {"8888"}},
    };
    for (int i = 0; i < grdPrincipal->ColumnCount(); ++i) {
        TcxGridDBColumn* c = grdPrincipal->Columns(i);
        if (c->isImageColumn()) continue;
        int largura = medidaTitulo.horizontalAdvance(c->Caption()) + 12;
        for (const QString& exemplo : exemplos.value(c->FieldName()))
            largura = std::max(largura, medida.horizontalAdvance(traduzTextoDoBanco(exemplo)) + 10);
        // Columns with a sample keep the full measured width. The others need at most 60 pixels: a
        // title measuring 90 gives a minimum of 60, one measuring 45 gives 45.
        c->MinWidth = exemplos.contains(c->FieldName()) || largura < 60 ? largura : 60;
    }
    // The two picture columns read the same number differently: 2 is the green check here, but the
    // yellow triangle in the next-action column below. A value without an entry, such as 1 here,
    // has no picture assigned.
    grdPrincipal->GetColumnByFieldName("ICONE_RESULTADO")
        ->setImages(imgList, {{0, TrianguloVermelho}, {2, VistoVerde}});
    grdPrincipal->GetColumnByFieldName("STATUS_ICONE_ACAO")
        ->setImages(imgList, {{1, VistoVerde},
                              {2, TrianguloAmarelo},
                              {3, TrianguloVermelho}});
    // How many rows the list holds, growing while they are read.
    grdPrincipal->setFooter(true);
    grdPrincipal->AddFooterSummary(skCount, "ID_EQUIPAMENTO_CTL_TEMPERATURA", ",0",
                                   grdPrincipal->GetColumnByFieldName("ID_EQUIPAMENTO_CTL_TEMPERATURA"));
    grdPrincipal->setColumnAutoWidth(true);
    grdPrincipal->setStyleSheet(folha);
    grdPrincipal->setDataSource(DS_MainTable);
    grdPrincipal->OnDblClick = [this](QObject* s) { grdPrincipalDblClick(s); };
    // The filter offers the grid's columns by their captions. ("&Imprime" prints the
    // certificate, not the inherited listing of this view.)
    cxGridBandTV = grdPrincipal;
    grdPrincipal->OnColumnHeaderClick = [this](TcxGridDBTableView* v, TcxGridDBColumn* c) { CliqueTituloCxGrid(v, c); };
}

void TF_AfericaoTemperaturaVeicular::criaBotoesFrota()
{
    Separador_Frota = new TToolButton(this, "Separador_Frota", ToolBar1, tbsDivider, 8);
    const auto botao = [this](const char* nome, const char* legenda, const char* dica, const char* figura) {
        auto* b = new TSpeedButton(this, nome, ToolBar1);
        makeToolStripButton(b, 0, legenda, dica, figura);
        return b;
    };
    B_Vencimentos = botao("B_Vencimentos", "&Vencimentos", "Quando vence a aferição de cada veículo", "calendar");
    B_Historico = botao("B_Historico", "&Histórico", "Histórico de temperaturas do veículo selecionado", "chart");
    B_Desvios = botao("B_Desvios", "&Desvios", "Diferença entre o display do veículo e o termômetro", "thermometer");

    // F6 to F8: free in the list and its controls (Ins, Alt+Enter, Ctrl+Del, Ctrl+F,
    // Ctrl+P and Alt+F4 are the inherited ones; F2 and F4 belong to the grid and the box).
    const auto item = [this](const char* nome, const char* legenda, const QKeySequence& atalho, TSpeedButton* b) {
        auto* i = new TMenuItem(this, nome, PopupMenu1);
        i->setCaption(legenda);
        if (!atalho.isEmpty()) i->setShortCut(atalho);
        // The menu item presses the button instead of calling the handler, so menu, shortcut and
        // mouse take one path. The button's OnClick may therefore be bound later, as it is at the
        // end of this method.
        if (b) i->OnClick = [b](QObject*) { b->Click(); };
        return i;
    };
    N_Frota = item("N_Frota", "-", {}, nullptr);
    Vencimentos1 = item("Vencimentos1", "&Vencimentos", QKeySequence(Qt::Key_F6), B_Vencimentos);
    Historico1 = item("Historico1", "&Histórico", QKeySequence(Qt::Key_F7), B_Historico);
    Desvios1 = item("Desvios1", "&Desvios", QKeySequence(Qt::Key_F8), B_Desvios);

    siLang_Frota = Own(this, new TsiLang(this), "siLang_Frota");
    const struct {
        TSpeedButton* botao;
        TMenuItem* item;
        Texts legendas;
    } legendas[] = {{B_Vencimentos, Vencimentos1, {"&Vencimentos", "&Vencimientos", "D&ue"}},
                    {B_Historico, Historico1, {"&Histórico", "&Historial", "&History"}},
                    {B_Desvios, Desvios1, {"&Desvios", "&Desvíos", "D&rift"}}};
    for (const auto& l : legendas) {
        // As wide as the longest of its captions in the strip's font, so none is cut.
        int largura = l.botao->width();
        // Each caption is really put on the button in turn, because sizeHint measures the current
        // one. The width starts from the present one, so the button can grow but not shrink.
        for (const QString& legenda : {l.legendas.pt, l.legendas.es, l.legendas.en}) {
            l.botao->setCaption(legenda);
            largura = std::max(largura, l.botao->sizeHint().width());
        }
        l.botao->resize(largura, l.botao->height());
        // Captions are registered under the components' own object names, whereas the hints below
        // spell the button names out, so renaming a button means changing those strings too.
        siLang_Frota->addProperty(l.botao->objectName(), "caption", l.legendas);
        siLang_Frota->addProperty(l.item->objectName(), "caption", l.legendas);
    }
    siLang_Frota->addProperty("B_Vencimentos", "hint",
                              {"Quando vence a aferição de cada veículo", "Cuándo vence la medición de cada vehículo",
                               "When each vehicle's next check is due"});
    siLang_Frota->addProperty("B_Historico", "hint",
                              {"Histórico de temperaturas do veículo selecionado",
                               "Historial de temperaturas del vehículo seleccionado",
                               "Temperature history of the selected vehicle"});
    siLang_Frota->addProperty("B_Desvios", "hint",
                              {"Diferença entre o display do veículo e o termômetro",
                               "Diferencia entre el display del vehículo y el termómetro",
                               "Difference between the vehicle's display and the thermometer"});

    B_Vencimentos->OnClick = [this](QObject* s) { B_VencimentosClick(s); };
    B_Historico->OnClick = [this](QObject* s) { B_HistoricoClick(s); };
    B_Desvios->OnClick = [this](QObject* s) { B_DesviosClick(s); };
}

void TF_AfericaoTemperaturaVeicular::criaBotaoAlteracoes()
{
    B_Alteracoes = new TSpeedButton(this, "B_Alteracoes", ToolBar1);
    makeToolStripButton(B_Alteracoes, 0, "Al&terações", "Histórico de alterações da aferição selecionada", "history");
    // F9: after the fleet windows' F6 to F8, free in the list and its controls.
    Alteracoes1 = new TMenuItem(this, "Alteracoes1", PopupMenu1);
    Alteracoes1->setCaption("Al&terações");
    Alteracoes1->setShortCut(QKeySequence(Qt::Key_F9));
    Alteracoes1->OnClick = [this](QObject*) { B_Alteracoes->Click(); };

    siLang_Alteracoes = Own(this, new TsiLang(this), "siLang_Alteracoes");
    const Texts legendas = {"Al&terações", "Ca&mbios", "&Changes"};
    int largura = B_Alteracoes->width();
    for (const QString& legenda : {legendas.pt, legendas.es, legendas.en}) {
        B_Alteracoes->setCaption(legenda);
        largura = std::max(largura, B_Alteracoes->sizeHint().width());
    }
    // Fixed to the widest of the three captions, as for the fleet buttons, so a change of language
    // needs no new layout.
    B_Alteracoes->resize(largura, B_Alteracoes->height());
    siLang_Alteracoes->addProperty("B_Alteracoes", "caption", legendas);
    siLang_Alteracoes->addProperty("Alteracoes1", "caption", legendas);
    siLang_Alteracoes->addProperty("B_Alteracoes", "hint",
                                   {"Histórico de alterações da aferição selecionada",
                                    "Historial de cambios de la medición seleccionada",
                                    "Change history of the selected measurement"});
    B_Alteracoes->OnClick = [this](QObject* s) { B_AlteracoesClick(s); };
}

void TF_AfericaoTemperaturaVeicular::B_AlteracoesClick(QObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // The window is made anew for each click and freed when the pointer leaves scope, also when
    // ShowModal throws; as a mere child of the list it would stay until the list closes. Its
    // heading joins code, plate and date with " - ", as in "12 - ABC-1234 - 01/02/2020".
    const std::unique_ptr<TF_HistoricoAlteracoes> janela(new TF_HistoricoAlteracoes(
        this, int(MainTable->FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").AsInteger()),
        MainTable->FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").AsString() + " - " + MainTable->FieldByName("PLACA").AsString()
            + " - " + MainTable->FieldByName("DATA_CONFERENCIA").AsString()));
    janela->ShowModal();
}

// Name and code are both read from the current row of Q_Empresa, not from the box, so the pair
// passed to another window belongs to one company.
QString TF_AfericaoTemperaturaVeicular::NomeEmpresaSelecionada() const
{
    return Q_Empresa->FieldByName("RAZAO_SOCIAL").AsString();
}

void TF_AfericaoTemperaturaVeicular::B_VencimentosClick(QObject*)
{
    // Works on the whole company, so unlike the history of one vehicle it needs no selected row
    // and opens over an empty list too.
    const std::unique_ptr<TF_Vencimentos> janela(
        new TF_Vencimentos(this, EmpresaSelecionada(), NomeEmpresaSelecionada()));
    janela->ShowModal();
}

void TF_AfericaoTemperaturaVeicular::B_HistoricoClick(QObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // The selected row's vehicle, in the row's company (the box may show another).
    const std::unique_ptr<TF_HistoricoVeiculo> janela(new TF_HistoricoVeiculo(
        this, MainTable->FieldByName("CODIGO_EMPRESA").AsFloat(), int(MainTable->FieldByName("CODIGO_EQUIPAMENTO").AsInteger()),
        MainTable->FieldByName("PLACA").AsString()));
    janela->ShowModal();
}

void TF_AfericaoTemperaturaVeicular::B_DesviosClick(QObject*)
{
    const std::unique_ptr<TF_DesvioSensores> janela(
        new TF_DesvioSensores(this, EmpresaSelecionada(), NomeEmpresaSelecionada()));
    janela->ShowModal();
}

double TF_AfericaoTemperaturaVeicular::EmpresaSelecionada() const
{
    return Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
}

void TF_AfericaoTemperaturaVeicular::FormCreate(QObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    // The entry form is given the list's own data source, so both work on the same current row. It
    // is made once and reused until FormDestroy.
    F_AfericaoTemperaturaVeicularDetalhe = new TF_AfericaoTemperaturaVeicularDetalhe(this, DS_MainTable);
}

void TF_AfericaoTemperaturaVeicular::FormShow(QObject* Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    cbEmpresas->setKeyValue(EmpresaAtual());
    // A session company the user may not work with: the box shows the company
    // the search will list, the first one.
    if (cbEmpresas->currentIndex() < 0 && !Q_Empresa->IsEmpty())
        cbEmpresas->setKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA").Value());
    // The first search comes after the company box is filled and set, because it takes the company
    // from Q_Empresa's current row.
    B_LocalizaClick(Sender);
}

void TF_AfericaoTemperaturaVeicular::FormDestroy(QObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    // The entry form goes while the list's data source still exists. The exchange clears the
    // member before the deletion begins, so it never points at a form being destroyed.
    delete std::exchange(F_AfericaoTemperaturaVeicularDetalhe, nullptr);
}

void TF_AfericaoTemperaturaVeicular::B_LocalizaClick(QObject* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    const double empresa = EmpresaSelecionada();
    leParametros(empresa);
    // The scope goes in as the radio group's index: 0 for all measurements, 1 for the latest of
    // each plate. Plate and scope are taken from the controls only here, so reopening the list
    // does not pick up later changes to them.
    MeasurementSql::preparaPesquisa(*MainTable, empresa, rdgAfericoes->ItemIndex(), edtPlaca->Text());
    MainTable->Open();
}

void TF_AfericaoTemperaturaVeicular::leParametros(double empresa)
{
    // Closed before the parameter changes, so that Open reads the new company's row and not the
    // one already held.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").setAsFloat(empresa);
    Q_Parametros->Open();
}

// A change of scope searches at once, whereas leaving the plate box only checks the plate; the
// plate filters the list from the next search on.
void TF_AfericaoTemperaturaVeicular::rdgAfericoesClick(QObject* Sender) { B_LocalizaClick(Sender); }

void TF_AfericaoTemperaturaVeicular::edtPlacaExit(QObject*)
{
    if (edtPlaca->Text().isEmpty()) {
        lblPlaca->setCaption(tr("< Todas >"));
        return;
    }
    const QVariant descricao = BuscaCampo(ConsultasAfericao::TabelaEquipamento, ConsultasAfericao::DescricaoEquipamento,
                                          "NUMERO_PLACA", {}, edtPlaca->Text());
    if (!descricao.isNull() && !descricao.toString().isEmpty()) {
        lblPlaca->setCaption(descricao.toString());
        return;
    }
    MessageDlg(tr("Placa informada não encontrada! Por favor, verifique!"), mtWarning, mbOK);
    // The focus returns to the plate box before Abort ends the handler, so the user can correct
    // the plate straight away.
    edtPlaca->setFocus(Qt::OtherFocusReason);
    Abort();
}

void TF_AfericaoTemperaturaVeicular::btnVeiculoClick(QObject*)
{
    const QVariant placa =
        F_PesquisaGlobal5->Open(ConsultasAfericao::pesquisaPlaca(), 1, 2, 3, pgWordSearch, QString());
    // Null means that no plate was picked, and the box and its description stay as they were.
    if (placa.isNull()) return;
    edtPlaca->setText(placa.toString());
    lblPlaca->setCaption(QString());
    // Setting the text from code does not leave the box, so the check that OnExit would run is
    // called by hand. It also fills in the description cleared above.
    edtPlacaExit(edtPlaca);
}

// Runs the statement again with the parameters it already has, to show what was saved. The
// cursor's place is not kept, so the callers look for their row afterwards.
void TF_AfericaoTemperaturaVeicular::reabreLista()
{
    MainTable->Close();
    MainTable->Open();
}

void TF_AfericaoTemperaturaVeicular::B_NovoClick(QObject* Sender)
{
    // MainTableAfterInsert adds an identifier for each row begun while the entry form is open, so
    // the list may end up with several or none. It is emptied first, so that rows from an earlier
    // use do not attract the cursor.
    novas_.clear();
    const double empresa = EmpresaSelecionada();
    F_AfericaoTemperaturaVeicularDetalhe->NovoRegistro(MainTable);
    // The new rows belong to the company in the box: the list shows that company,
    // with the cursor on the last new measurement it lists.
    if (MainTable->ParamByName("codigo_empresa").Value().toDouble() != empresa)
        B_LocalizaClick(Sender);
    else
        reabreLista();
    // Tried from the newest back. Identifiers are noted when a row is begun, not when it is saved,
    // and the plate or scope may hide a saved one: with 10, 11 and 12 noted and 12 not listed, the
    // cursor goes to 11. If none is listed it stays where the reopening left it.
    for (auto id = novas_.crbegin(); id != novas_.crend(); ++id)
        if (MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {*id})) break;
}

void TF_AfericaoTemperaturaVeicular::B_AlteraClick(QObject* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    // Copied before the entry form opens, because the current row may be another one once the list
    // has been closed and read again.
    const QVariant id = MainTable->FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").Value();
    F_AfericaoTemperaturaVeicularDetalhe->AlteraRegistro(MainTable);
    reabreLista();
    // A row no longer listed leaves the cursor on the first one.
    MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {id});
}

void TF_AfericaoTemperaturaVeicular::grdPrincipalDblClick(QObject* Sender)
{
    if (MainTable->Active() && !MainTable->IsEmpty()) B_AlteraClick(Sender);
}

void TF_AfericaoTemperaturaVeicular::B_ExcluiClick(QObject* Sender)
{
    TF_EntryGrid5::B_ExcluiClick(Sender);
    int retorno = 0;
    // The list is not reopened here, unlike after a new or changed row; the row buttons are
    // brought up to date by the query's AfterDelete event.
    F_AfericaoTemperaturaVeicularDetalhe->ExcluiRegistro(MainTable, true, retorno);
}

void TF_AfericaoTemperaturaVeicular::MainTableAfterOpen(TDataSet* DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    Ativa_Desativa_BotoesDaLinha();
    // Open may return while rows are still being read, so the notice depends on Reading and not on
    // the query being open. MainTableAfterRowsRead checks again as rows arrive and hides it at the
    // end.
    lblLeitura->setVisible(MainTable->Reading());
}

void TF_AfericaoTemperaturaVeicular::MainTableAfterPost(TDataSet* DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    Ativa_Desativa_BotoesDaLinha();
}

void TF_AfericaoTemperaturaVeicular::MainTableAfterDelete(TDataSet* DataSet)
{
    TF_EntryGrid5::MainTableAfterDelete(DataSet);
    Ativa_Desativa_BotoesDaLinha();
}

void TF_AfericaoTemperaturaVeicular::Ativa_Desativa_BotoesDaLinha()
{
    // Only the commands that need a selected row are switched, each button together with its menu
    // item. Due dates and sensor drift work on the company and stay available over an empty list.
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    for (TSpeedButton* b : {B_Historico, B_Alteracoes}) b->setEnabled(temLinhas);
    for (TMenuItem* m : {Historico1, Alteracoes1}) m->setEnabled(temLinhas);
}

void TF_AfericaoTemperaturaVeicular::MainTableAfterRowsRead(TDataSet*) { lblLeitura->setVisible(MainTable->Reading()); }

void TF_AfericaoTemperaturaVeicular::MainTableAfterInsert(TDataSet* DataSet)
{
    try {
        // The ranges of the company the row is created for, which the box may
        // have changed since the last search.
        const double empresa = EmpresaSelecionada();
        leParametros(empresa);
        PreencheNovaAfericao(*DataSet, empresa, *Q_Parametros);
        // Noted only after every default has been set, so a row cancelled below because of an
        // error is not among those B_NovoClick looks for.
        novas_.append(DataSet->FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").Value());
    } catch (...) {
        // A row without its identifier must not stay behind to be saved later.
        DataSet->Cancel();
        // The error goes on to the code that started the insert, which would otherwise carry on as
        // if the row were there.
        throw;
    }
}

void TF_AfericaoTemperaturaVeicular::MainTableBeforePost(TDataSet*)
{
    // Bound to the query's BeforePost, so the entry form's check of required fields runs before
    // each save of the row, whichever control started it.
    F_AfericaoTemperaturaVeicularDetalhe->ChecaObrigatorios();
}

void TF_AfericaoTemperaturaVeicular::B_PrintClick(QObject*)
{
    const double id = MainTable->FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").AsFloat();
    // The certificate uses the list's present statement and parameter values, narrowed to this
    // identifier, so it reads the row in the same way as the list does. If no row comes back the
    // preview still opens, over a report that yields no pages.
    Relatorio->Abre(MainTable->SQL.lines(), EmpresaSelecionada(), rdgAfericoes->ItemIndex(), id, &MainTable->Params);
    auto* preview = new TF_Preview(this);
    // The guard frees the preview even when Execute throws. The report is only lent to it and
    // stays with this window, which keeps the loaded logo for the next print.
    auto release = qScopeGuard([preview] { delete preview; });
    preview->Execute(&Relatorio->ppRelatorio);
}
