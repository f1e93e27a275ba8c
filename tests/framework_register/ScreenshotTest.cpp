#include "RegisterFixture.h"
#include "db/Query.h"
#include "ui/SpeedButton.h"
#include <QDir>
#include <QPixmap>

namespace {

// Pictures of the register for a person to look at: VOREL_SCREENSHOT_DIR=<folder>.
TEST_F(Register, Screenshots)
{
    const QString pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR");
    if (pasta.isEmpty()) GTEST_SKIP() << "VOREL_SCREENSHOT_DIR not set";
    abre();
    form->MainTable->Locate("codigo", {2});
    EXPECT_TRUE(form->grab().save(QDir(pasta).filePath("register_list.png")));
    quandoModal([&](QWidget* modal) {
        EXPECT_TRUE(modal->grab().save(QDir(pasta).filePath("register_detail.png")));
        form->F_CoresDetalhe->B_Sair->click();
    });
    form->B_Altera->click();
}

}  // namespace
