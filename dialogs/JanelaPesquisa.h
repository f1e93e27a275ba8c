#pragma once
#include "ui/Form.h"
#include <QHash>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TColumn;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TToolBar;
class TSpeedButton;

// The look the lookup and filter dialogs share (their tool strip is the
// forms' ToolStripFrame): tool strip buttons and a read-only grid with bold titles.
namespace JanelaPesquisa {

// A tool strip button with its picture above the caption.
TSpeedButton* botao(TForm* form, TToolBar* barra, const QString& nome, const QString& legenda,
                    const QString& figura, int esquerda);

// DBGrid1, filling what is left of the form.
TDBGrid* grade(TForm* form, QWidget* pai);

// PopupMenu1 of the grid: Pesquisar1 (F3, captioned `pesquisar`), a line,
// OK1 (Enter) and Cancela1 (Esc).
struct MenuDaGrade {
    TPopupMenu* menu;
    TMenuItem* pesquisar;
    TMenuItem* ok;
    TMenuItem* cancela;
};
MenuDaGrade menuDaGrade(TForm* form, const QString& pesquisar);

// Field name -> held as text (not as a number or date), read from an open query.
QHash<QString, bool> camposTexto(const TDataSet& consulta);

// A typed word holding a line break, a NUL or another control character
// between its first and last character is refused: "Erro no filtro!" and the
// silent abort.
void recusaControle(const QString& palavra);

// The search panel of TF_PesquisaGlobal2 and TF_PesquisaGlobal5: the field and
// operator chosen and the case picked become the WHERE section of `consulta`,
// the word typed its bound parameter; the query is opened again.
struct PainelPesquisa {
    TComboBox* campo;
    TComboBox* operador;
    TEdit* palavra;
    TRadioButton* maiusculas;
    TRadioButton* minusculas;
    TRadioButton* identico;
};
void pesquisa(TQuery& consulta, const QHash<QString, bool>& camposTexto, const PainelPesquisa& painel);

// Where the panel's boxes stand (left edge and width) and the column of its case choices.
struct Posicoes {
    int campo, larguraCampo, operador, larguraOperador, palavra, larguraPalavra, caixaDeLetras;
};
// ComboBox1, ComboBox2 listing `operadores`, Word_Search and the case choices
// (RadioMaiuscula checked, RadioMinuscula, RadioIdentico) on `pai`.
PainelPesquisa criaPainel(TForm* form, QWidget* pai, const QStringList& operadores, const Posicoes& posicoes);

// The field and operator boxes of the search panel widened to show their
// longest item whole (never below their design width); the word box after
// them gives up the room, keeping its right edge.
void acomodaCaixas(const PainelPesquisa& painel);

// A title click: `consulta` opened again in ascending order of `campo`.
void ordena(TQuery& consulta, QString campo);

}  // namespace JanelaPesquisa

// What the three lookup dialogs share: Query on "Data_Base" shown through
// DataSource1, the tool strip with B_OK and B_Cancela, Panel1 under it, DBGrid1
// with PopupMenu1, and the handlers that close with or without a row.
class TF_JanelaPesquisa : public TForm {
    Q_OBJECT
public:
    TQuery* Query;
    TDataSource* DataSource1;
    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPanel* Panel1;
    TDBGrid* DBGrid1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Pesquisar1 = nullptr;
    TMenuItem* OK1 = nullptr;
    TMenuItem* Cancela1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);

protected:
    TF_JanelaPesquisa(QObject* owner, const QString& nome, int largura, int altura, int alturaPainel);
    // After the form's own parts of the tool strip and Panel1: the grid, its
    // menu (Pesquisar1 captioned `pesquisar`) and an empty PopupMenu2.
    void montaGrade(const QString& pesquisar);
};

// The later lookups (TF_PesquisaGlobal2, TF_PesquisaGlobal5): the search panel
// on Panel1, Localizar1 on its menu, and the column title that orders the rows.
class TF_JanelaPesquisaPainel : public TF_JanelaPesquisa {
    Q_OBJECT
public:
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TMenuItem* Localizar1 = nullptr;

    // The comparison's right-hand side; the word travels as the parameter named.
    QString Predicado(const QString& operador, const QString& parametro);
    void DBGrid1TitleClick(TColumn* Column);

protected:
    TF_JanelaPesquisaPainel(QObject* owner, const QString& nome, int largura, int altura,
                            const QStringList& operadores, const JanelaPesquisa::Posicoes& posicoes);
    // montaGrade, then Localizar1 (Enter) on PopupMenu2, and Tab from the panel into the grid.
    void montaGradeDoPainel(const QString& pesquisar, const QString& localizar);
    // The caller's statement opened as the dialog starts it; its text fields noted.
    void abre(const QStringList& sql);
    // Shown modally: the chosen row's column `resultField` (1-based), or Null
    // when cancelled or no row is current; the query is closed after.
    QVariant escolhe(int resultField);

    JanelaPesquisa::PainelPesquisa painel_;
    QHash<QString, bool> camposTexto_;  // field name -> held as text, from the unfiltered open
};

