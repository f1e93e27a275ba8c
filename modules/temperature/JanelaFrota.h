#pragma once
#include <QString>
#include <memory>

class QObject;
class QWidget;
class TF_Single_Form5;
class TSpeedButton;
class TMenuItem;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TF_Listagem5;
class QKeySequence;

// What the fleet windows share: a tool-strip button with its menu item and
// shortcut after the close button, a grid column, and the printed listing of a
// grid headed by a line of text.
namespace JanelaFrota {

TSpeedButton* botao(TF_Single_Form5* form, const QString& nome, const QString& legenda, const QString& dica,
                    const QString& figura, int largura = 65);
TMenuItem* itemDeMenu(TF_Single_Form5* form, const QString& nome, const QString& legenda,
                      const QKeySequence& atalho, TSpeedButton* botao);
TcxGridDBColumn* coluna(QObject* owner, TcxGridDBTableView* view, const QString& campo, const QString& titulo,
                        int largura);

// The listing of the view's columns (image columns left out, they would print
// their codes), titled `titulo`, with `cabecalho` under the page header of the
// first page.
std::unique_ptr<TF_Listagem5> listagemDaGrade(TcxGridDBTableView* view, const QString& titulo, const QString& cabecalho);

}  // namespace JanelaFrota
