#pragma once
#include "framework/C_Form5.h"
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QObject;
class QWidget;
class TLabel;
class TPanel;
class TSpeedButton;
class TMenuItem;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TF_Listagem5;
class TsiLang;
class QKeySequence;
struct Texts;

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

// A fleet window: the company it shows, B_Atualiza and B_Imprime with their
// menu items after the close button, the filter panel opening with the
// company's name, the grid, and the handlers that refresh it when shown and
// print what it shows.
class TF_JanelaFrota : public TF_Single_Form5 {
    Q_OBJECT
public:
    TToolButton* ToolButton1;
    TSpeedButton* B_Atualiza;
    TSpeedButton* B_Imprime;
    TMenuItem* Atualiza1;
    TMenuItem* Imprime1;
    TPanel* pnlFiltro;
    TLabel* lblEmpresa;
    TLabel* lblNomeEmpresa;
    TcxGrid* cxGrid1 = nullptr;
    TcxGridLevel* cxGrid1Level1 = nullptr;

    const double CodigoEmpresa;

    // Runs the window's statement for what the filter panel holds.
    virtual void Atualiza() = 0;
    // The printed listing of what the grid shows, headed by the window's summary.
    virtual std::unique_ptr<TF_Listagem5> Listagem() const = 0;

    void FormShow(QObject* Sender);
    void B_AtualizaClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);

protected:
    struct Projeto {
        QString nome, legenda;
        QSize tamanho;
        QString dicaAtualiza, dicaImprime;
        int alturaFiltro;
        QRect empresa, nomeEmpresa;  // where the two labels stand
    };
    TF_JanelaFrota(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa, const Projeto& projeto);

    // A label of the filter panel, sized by hand.
    TLabel* rotulo(const QString& nome, const QString& texto, const QRect& onde);
    // After the filter panel's own parts (so they come first on Tab): cxGrid1
    // and its level, filling the rest.
    void montaGrade();
    // The shared parts' texts in the window's table.
    void traduzComuns(TsiLang* lang, const Texts& dicaAtualiza, const Texts& dicaImprime);
};

