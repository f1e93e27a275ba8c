#include "AfericaoFixture.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>

namespace {

// Visible captions wider than the room they are given.
QStringList cortadas(QWidget* janela)
{
    QStringList cortadas;
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        if (!rotulo->isVisible() || rotulo->text().isEmpty() || rotulo->wordWrap()) continue;
        if (rotulo->fontMetrics().horizontalAdvance(rotulo->text()) > rotulo->contentsRect().width())
            cortadas << rotulo->objectName() + ": " + rotulo->text();
    }
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
        if (!botao->isVisible() || botao->text().isEmpty()) continue;
        if (botao->sizeHint().width() > botao->width()) cortadas << botao->objectName() + ": " + botao->text();
    }
    return cortadas;
}

// In the host's font (set by main, as the host sets it) the captions of the
// list and of the entry form show whole.
using Fonte = Afericao;

TEST_F(Fonte, AsLegendasAparecemInteirasNaFonteDoDesenho)
{
    abre();
    // Captions in the host's font; the grid's design families (Verdana) in their
    // installed stand-in, not whatever fontconfig falls back to.
    EXPECT_EQ(QFontInfo(form->Label1->font()).family(), "Liberation Sans") << "not the host's font, or fonts-liberation2 missing";
    EXPECT_EQ(QFontInfo(form->grdPrincipal->font()).family(), "Liberation Sans");
    EXPECT_EQ(cortadas(form), QStringList());

    bool viu = false;
    quandoModal([&](QWidget*) {
        viu = true;
        EXPECT_EQ(cortadas(detalhe()), QStringList());
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->Click();
    });
    form->B_Altera->Click();
    EXPECT_TRUE(viu);
}

}  // namespace
