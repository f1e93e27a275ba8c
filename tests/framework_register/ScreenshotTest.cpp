#include "RegisterFixture.h"
#include "db/Query.h"
#include "ui/SpeedButton.h"
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// Pictures of the register for a person to look at, into VOREL_SCREENSHOT_DIR when it
// is set, otherwise into a folder dropped after the test.
TEST_F(Register, Screenshots)
{
    const QTemporaryDir temporaria;
    const QString pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR", temporaria.path());
    abre();
    form->MainTable->Locate("codigo", {2});
    EXPECT_TRUE(form->grab().save(QDir(pasta).filePath("register_list.png")));
    quandoModal([&] { form->B_Altera->click(); }, [&](QWidget* modal) {
        EXPECT_TRUE(modal->grab().save(QDir(pasta).filePath("register_detail.png")));
        form->F_CoresDetalhe->B_Sair->click();
    });
}

}  // namespace
