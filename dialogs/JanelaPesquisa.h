#pragma once
#include <QString>

class QObject;
class QWidget;
class TDBGrid;
class TForm;
class TPanel;
class TToolBar;
class TSpeedButton;

// The look the lookup and filter dialogs share: a white tool strip across the
// top with a line under it, and a read-only grid with bold titles.
namespace JanelaPesquisa {

struct Barra {
    TPanel* painel;
    TToolBar* barra;
};
Barra barraDeFerramentas(TForm* form);

// A tool strip button with its picture above the caption.
TSpeedButton* botao(TForm* form, TToolBar* barra, const QString& nome, const QString& legenda,
                    const QString& figura, int esquerda);

// DBGrid1, filling what is left of the form.
TDBGrid* grade(TForm* form, QWidget* pai);

}  // namespace JanelaPesquisa
