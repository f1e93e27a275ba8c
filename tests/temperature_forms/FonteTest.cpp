#include "AfericaoFixture.h"
#include "CutTexts.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QFontInfo>

namespace {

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
    EXPECT_EQ(cutTexts(form), QStringList());

    quandoModal([&] { form->B_Altera->Click(); }, [&](QWidget*) {
        EXPECT_EQ(cutTexts(detalhe()), QStringList());
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->Click();
    });
}

}  // namespace
