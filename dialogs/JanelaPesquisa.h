#pragma once
#include <QHash>
#include <QString>

class QObject;
class QWidget;
class TComboBox;
class TDataSet;
class TDBGrid;
class TEdit;
class TForm;
class TMenuItem;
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
    TRadioButton* minusculas;
    TRadioButton* identico;
};
void pesquisa(TQuery& consulta, const QHash<QString, bool>& camposTexto, const PainelPesquisa& painel);

// The field and operator boxes of the search panel widened to show their
// longest item whole (never below their design width); the word box after
// them gives up the room, keeping its right edge.
void acomodaCaixas(const PainelPesquisa& painel);

// A title click: `consulta` opened again in ascending order of `campo`.
void ordena(TQuery& consulta, QString campo);

}  // namespace JanelaPesquisa
