#include "JanelaPesquisa.h"
#include "PesquisaSql.h"
#include "db/Query.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/RadioGroup.h"
#include "grid/DBGrid.h"
#include "ui/Form.h"
#include "ui/SpeedButton.h"
#include "ui/ToolBar.h"
#include <QAbstractItemModel>
#include <QHeaderView>

namespace JanelaPesquisa {

TSpeedButton* botao(TForm* form, TToolBar* barra, const QString& nome, const QString& legenda,
                    const QString& figura, int esquerda)
{
    auto* b = new TSpeedButton(form, nome, barra);
    makeToolStripButton(b, esquerda, legenda, QString(), figura);
    return b;
}

TDBGrid* grade(TForm* form, QWidget* pai)
{
    auto* g = new TDBGrid(form, "DBGrid1", pai);
    g->Options = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgTitleClick;
    g->setReadOnly(true);
    QFont negrito = g->horizontalHeader()->font();
    negrito.setBold(true);
    g->horizontalHeader()->setFont(negrito);
    g->setAlign(alClient);
    // Columns as wide as what they show (within reason); the last one fills the rest.
    g->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, g, [g] {
        g->resizeColumnsToContents();
        for (int i = 0; i < g->ColumnCount(); ++i)
            if (g->columnWidth(i) > 320) g->setColumnWidth(i, 320);
        g->horizontalHeader()->setStretchLastSection(false);  // sized by hand: stretch again
        g->horizontalHeader()->setStretchLastSection(true);
    });
    return g;
}

MenuDaGrade menuDaGrade(TForm* form, const QString& pesquisar)
{
    MenuDaGrade m;
    m.menu = new TPopupMenu(form, "PopupMenu1", form);
    m.pesquisar = new TMenuItem(form, "Pesquisar1", m.menu);
    m.pesquisar->setCaption(pesquisar);
    m.pesquisar->setShortCut(QKeySequence(Qt::Key_F3));
    (new TMenuItem(form, "N1", m.menu))->setCaption("-");
    m.ok = new TMenuItem(form, "OK1", m.menu);
    m.ok->setCaption("OK");
    m.ok->setShortCut(QKeySequence(Qt::Key_Return));
    m.cancela = new TMenuItem(form, "Cancela1", m.menu);
    m.cancela->setCaption("Cancela");
    m.cancela->setShortCut(QKeySequence(Qt::Key_Escape));
    return m;
}

QHash<QString, bool> camposTexto(const TDataSet& consulta)
{
    QHash<QString, bool> campos;
    for (int i = 0; i < consulta.FieldCount(); ++i) {
        const TField* f = consulta.Fields(i);
        campos.insert(f->FieldName(), f->DataType() == ftString || f->DataType() == ftMemo);
    }
    return campos;
}

void recusaControle(const QString& palavra)
{
    // Only inside the word: the ends are trimmed before it is used.
    if (!PesquisaSql::temCaractereDeControle(SecoesSql::apara(palavra))) return;
    MessageDlg("Erro no filtro!", mtError, mbOK);
    Abort();
}

void pesquisa(TQuery& consulta, const QHash<QString, bool>& camposTexto, const PainelPesquisa& painel)
{
    recusaControle(painel.palavra->Text());
    TCursorGuard ampulheta;
    const QString campo = painel.campo->Text();
    const auto caixa = painel.minusculas->Checked() ? PesquisaSql::Caixa::Minusculas
                       : painel.identico->Checked() ? PesquisaSql::Caixa::Identico
                                                    : PesquisaSql::Caixa::Maiusculas;
    QStringList linhas = consulta.SQL.lines();
    const QString parametro = PesquisaSql::parametroDaPesquisa(linhas);
    const PesquisaSql::Condicao c = PesquisaSql::condicao(campo, camposTexto.value(campo, true), caixa,
                                                          painel.operador->Text(), painel.palavra->Text(), parametro);
    PesquisaSql::aplicaPesquisa(linhas, c.texto);
    consulta.SQL.Assign(linhas);
    consulta.ParamByName(parametro).setAsString(c.valor);
    consulta.Open();
}

void acomodaCaixas(const PainelPesquisa& painel)
{
    // The design geometry is noted once: each Open fits the boxes to its own fields.
    const char* projeto = "geometriaProjeto";
    QWidget* caixas[] = {painel.campo, painel.operador, painel.palavra};
    for (QWidget* w : caixas)
        if (!w->property(projeto).isValid()) w->setProperty(projeto, w->geometry());
    int x = painel.campo->property(projeto).toRect().x();
    int fimAnterior = x;  // where the previous box ended in the design
    for (QWidget* w : caixas) {
        const QRect r = w->property(projeto).toRect();
        x += r.x() - fimAnterior;
        int largura = std::max(60, r.x() + r.width() - x);
        if (auto* caixa = qobject_cast<TComboBox*>(w)) largura = std::max(r.width(), caixa->ContentsWidth());
        w->setGeometry(x, r.y(), largura, r.height());
        x += largura;
        fimAnterior = r.x() + r.width();
    }
}

void ordena(TQuery& consulta, QString campo)
{
    TCursorGuard ampulheta;
    QStringList linhas = consulta.SQL.lines();
    PesquisaSql::aplicaOrdem(linhas, campo);
    consulta.SQL.Assign(linhas);
    consulta.Open();
}

}  // namespace JanelaPesquisa
