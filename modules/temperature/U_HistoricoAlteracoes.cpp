/*
 * Lists the recorded changes of one measurement and tells whether its record chain is intact. The
 * constructor builds a header panel, a grid over Q_Alteracoes and the translated texts; showing
 * the form then calls Carrega. That method opens the change query, rewrites its fetched rows into
 * readable words, and then runs Q_Verificacao for the same measurement. The outcome of the second
 * query goes to the label above the grid, green or red.
 */
#include "U_HistoricoAlteracoes.h"
#include "HistoricoAfericao.h"
#include "JanelaFrota.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "ui/Component.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

// AutoSize is switched off before the caption is set, so the label keeps the given rectangle
// however long its text is.
TLabel* rotulo(QObject* owner, const QString& nome, QWidget* pai, const QString& texto, const QRect& onde)
{
    auto* l = new TLabel(owner, nome, pai);
    l->AutoSize = false;
    l->setCaption(texto);
    l->setGeometry(onde);
    return l;
}

}  // namespace

TF_HistoricoAlteracoes::TF_HistoricoAlteracoes(QObject* owner, int idAfericao, const QString& descricao)
    : TF_Single_Form5(owner, Inherited), IdAfericao(idAfericao)
{
    setObjectName("F_HistoricoAlteracoes");
    setCaption("Histórico de alterações");
    setBorderIcons(true, true);
    setClientSize(1100, 560);

    pnlAfericao = new TPanel(this, "pnlAfericao", this);
    pnlAfericao->setBevelOuter(bvNone);
    // The height of 56 holds both text rows: the second label starts at 30 and is 20 high, ending
    // at 50. Aligning to the top then makes the panel follow the form's width.
    pnlAfericao->resize(width(), 56);
    pnlAfericao->setAlign(alTop);
    lblAfericao = rotulo(this, "lblAfericao", pnlAfericao, "Aferição", QRect(8, 6, 90, 20));
    lblDescricao = rotulo(this, "lblDescricao", pnlAfericao, descricao, QRect(100, 6, 990, 20));
    lblDescricao->setFontColor(QColor(0, 0, 128));
    lblDescricao->setBold(true);
    // Starts empty because the verdict is known after Carrega has run the check.
    lblIntegridade = rotulo(this, "lblIntegridade", pnlAfericao, QString(), QRect(8, 30, 1080, 20));
    lblIntegridade->setBold(true);

    Q_Alteracoes = Own(this, new TQuery(this), "Q_Alteracoes");
    Q_Alteracoes->DatabaseName = "Data_Base";
    Q_Alteracoes->SQL.Assign(HistoricoAfericao::alteracoes());
    Q_Verificacao = Own(this, new TQuery(this), "Q_Verificacao");
    Q_Verificacao->DatabaseName = "Data_Base";
    Q_Verificacao->SQL.Assign(HistoricoAfericao::verificacao());
    DS_Alteracoes = Own(this, new TDataSource(this), "DS_Alteracoes");
    // Keeps typing in the grid from putting the dataset into edit mode. Carrega does not depend on
    // this, as it calls Edit itself.
    DS_Alteracoes->AutoEdit = false;
    DS_Alteracoes->setDataSet(Q_Alteracoes);

    cxGrid1 = new TcxGrid(this, "cxGrid1", this);
    cxGrid1->setAlign(alClient);
    cxGrid1Level1 = new TcxGridLevel(this, "cxGrid1Level1", cxGrid1);
    grdAlteracoes = new TcxGridDBTableView(this, "grdAlteracoes", cxGrid1);
    cxGrid1Level1->setGridView(grdAlteracoes);
    using JanelaFrota::coluna;
    coluna(this, grdAlteracoes, "DATA_HORA", "Data/Hora", 140);
    coluna(this, grdAlteracoes, "USUARIO", "Usuário", 120);
    coluna(this, grdAlteracoes, "OPERACAO", "Operação", 110);
    coluna(this, grdAlteracoes, "CAMPO", "Campo", 190);
    coluna(this, grdAlteracoes, "VALOR_ANTERIOR", "Valor anterior", 260);
    coluna(this, grdAlteracoes, "VALOR_NOVO", "Valor novo", 260);
    grdAlteracoes->setColumnAutoWidth(true);
    grdAlteracoes->setDataSource(DS_Alteracoes);

    siLang_F_HistoricoAlteracoes = Own(this, new TsiLang(this), "siLang_F_HistoricoAlteracoes");
    TsiLang* lang = siLang_F_HistoricoAlteracoes;
    lang->addProperty("F_HistoricoAlteracoes", "caption",
                      {"Histórico de alterações", "Historial de cambios", "Change History"});
    for (const char* nome : {"B_Sair", "Sair1"}) lang->addProperty(nome, "caption", {"&Sair", "&Salir", "E&xit"});
    lang->addProperty("lblAfericao", "caption", {"Aferição", "Medición", "Check"});
    // Column captions are addressed by grid name plus field name, so these keys must follow any
    // renaming of the grid or its fields.
    const QString g = "grdAlteracoes";
    lang->addProperty(g + "DATA_HORA", "caption", {"Data/Hora", "Fecha/Hora", "Date/Time"});
    lang->addProperty(g + "USUARIO", "caption", {"Usuário", "Usuario", "User"});
    lang->addProperty(g + "OPERACAO", "caption", {"Operação", "Operación", "Operation"});
    lang->addProperty(g + "CAMPO", "caption", {"Campo", "Campo", "Field"});
    lang->addProperty(g + "VALOR_ANTERIOR", "caption", {"Valor anterior", "Valor anterior", "Old value"});
    lang->addProperty(g + "VALOR_NOVO", "caption", {"Valor novo", "Valor nuevo", "New value"});
    lang->addString("IDS_INTEGRO",
                    {"Histórico íntegro: cada registro confere com o seu hash e com o registro anterior.",
                     "Historial íntegro: cada registro coincide con su hash y con el registro anterior.",
                     "History intact: every record matches its hash and the record before it."});
    // %1 is the record and %2 the reason. The variant below has the reason alone, as %1, for a
    // failure that points to no record.
    lang->addString("IDS_ROMPIDO", {"Histórico adulterado no registro %1: %2.", "Historial adulterado en el registro %1: %2.",
                                    "History tampered with at record %1: %2."});
    lang->addString("IDS_ROMPIDO_SEM_REGISTRO", {"Histórico adulterado: %1.", "Historial adulterado: %1.",
                                                 "History tampered with: %1."});

    // Loading waits for the form to be shown, so constructing it runs neither query.
    OnShow = [this](QObject* s) { FormShow(s); };
    runCreateHandler();
}

TF_HistoricoAlteracoes::~TF_HistoricoAlteracoes() { runDestroyHandler(); }

int TF_HistoricoAlteracoes::idioma() const { return siLang_F_HistoricoAlteracoes->ActiveLanguage(); }

// The inherited handling comes first, then the data. Showing the form again reads the records and
// checks the chain anew.
void TF_HistoricoAlteracoes::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Carrega();
}

void TF_HistoricoAlteracoes::Carrega()
{
    // The guard restores the cursor when it goes out of scope, which also covers the early return
    // taken when the chain is intact.
    TCursorGuard cursor(Qt::WaitCursor);
    // Closed before its parameter changes, so Carrega can be called repeatedly on the same form.
    Q_Alteracoes->Close();
    Q_Alteracoes->ParamByName("id").setAsInteger(IdAfericao);
    Q_Alteracoes->Open();
    // The client's copy reads in the user's words; the records stay as the server keeps them.
    Q_Alteracoes->DisableControls();
    // Controls are disabled during the walk, so the grid does not follow the cursor row by row.
    // First and EnableControls afterwards leave it on the first row.
    for (Q_Alteracoes->First(); !Q_Alteracoes->Eof(); Q_Alteracoes->Next()) {
        // The raw field name is copied before anything is rewritten: textoValor needs it to
        // interpret the values and legenda to find the caption, and the CAMPO column itself is
        // overwritten below.
        const QString campo = Q_Alteracoes->FieldByName("CAMPO").AsString();
        Q_Alteracoes->Edit();
        for (const char* valor : {"VALOR_ANTERIOR", "VALOR_NOVO"}) {
            TField& f = Q_Alteracoes->FieldByName(valor);
            f.setValue(HistoricoAfericao::textoValor(campo, f.AsString()));
        }
        // The stored operation code is replaced by its wording in the form's language. Running
        // this twice over the same rows would feed it translated text, which is why the query is
        // reopened on each load.
        TField& operacao = Q_Alteracoes->FieldByName("OPERACAO");
        operacao.setValue(HistoricoAfericao::operacao(operacao.AsString(), idioma()));
        Q_Alteracoes->FieldByName("CAMPO").setValue(HistoricoAfericao::legenda(campo, idioma()));
        Q_Alteracoes->Post();
    }
    Q_Alteracoes->First();
    Q_Alteracoes->EnableControls();

    Q_Verificacao->Close();
    // The statement takes a company as well; it is set to null here, leaving the measurement's id
    // as the sole value supplied.
    Q_Verificacao->ParamByName("empresa").Clear();
    Q_Verificacao->ParamByName("id").setAsInteger(IdAfericao);
    Q_Verificacao->Open();
    // The check returns rows for failures, so an empty result means the chain holds. Otherwise the
    // row the query opens on supplies the message.
    if (Q_Verificacao->IsEmpty()) {
        lblIntegridade->setCaption(siLang_F_HistoricoAlteracoes->GetTextOrDefault("IDS_INTEGRO"));
        lblIntegridade->setFontColor(QColor(0, 128, 0));
        return;
    }
    const QString falha = HistoricoAfericao::falha(Q_Verificacao->FieldByName("FALHA").AsString(), idioma());
    const TField& registro = Q_Verificacao->FieldByName("ID_HISTORICO");
    // A failure without a record number uses the text that names none. With record 57 the message
    // reads "Histórico adulterado no registro 57: " followed by the reason; passing both arguments
    // in one call keeps a % sign in the first from being taken as a placeholder.
    lblIntegridade->setCaption(
        registro.IsNull()
            ? siLang_F_HistoricoAlteracoes->GetTextOrDefault("IDS_ROMPIDO_SEM_REGISTRO").arg(falha)
            : siLang_F_HistoricoAlteracoes->GetTextOrDefault("IDS_ROMPIDO").arg(registro.AsString(), falha));
    lblIntegridade->setFontColor(QColor(200, 0, 0));
}
