/*
 * Checks the table that locks a form's controls and later gives them back their earlier state.
 * Grava records and locks components of certain classes, skips the names it is given and takes the
 * OnShow handler out of the caller's variable; Restaura reverses this and empties the table. The
 * tests also cover a component deleted between the two calls and the limit on recorded components.
 */
#include "framework/SavedObjects.h"
#include "grid/DBGrid.h"
#include "ui/Component.h"
#include "ui/Edit.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A descendant of a recorded class is not recorded: the pass goes by the exact name.
class TMeuBotao : public TSpeedButton {
    Q_OBJECT
public:
    using TSpeedButton::TSpeedButton;
};

// owner is both the component owner that Grava's list comes from and the Qt parent that frees the
// controls. B_Inativo and gradeSoLeitura start out locked, so a restore that simply unlocked
// everything would fail.
struct Fixture {
    QWidget owner;
    TSpeedButton* B_Grava = new TSpeedButton(&owner, "B_Grava", &owner);
    TSpeedButton* B_Inativo = new TSpeedButton(&owner, "B_Inativo", &owner);
    TSpeedButton* B_Sair = new TSpeedButton(&owner, "B_Sair", &owner);
    TMeuBotao* B_Derivado = new TMeuBotao(&owner, "B_Derivado", &owner);
    TPopupMenu* menu = new TPopupMenu(&owner, "PopupMenu1", &owner);
    TMenuItem* Grava1 = new TMenuItem(&owner, "Grava1", menu);
    TMenuItem* Sair1 = new TMenuItem(&owner, "Sair1", menu);
    TDBGrid* grade = new TDBGrid(&owner, "grade", &owner);
    TDBGrid* gradeSoLeitura = new TDBGrid(&owner, "gradeSoLeitura", &owner);
    TEdit* edit = new TEdit(&owner, "edit", &owner);
    Fixture()
    {
        B_Inativo->setEnabled(false);
        gradeSoLeitura->setReadOnly(true);
    }
};

TEST(SavedObjects, LocksByExactClassAndPutsBack)
{
    Fixture f;
    TSavedObjects tabela;
    int mostrado = 0;
    TNotifyEvent onShow = [&](QObject*) { ++mostrado; };

    // B_Sair and Sair1 are exempt by name; B_Derivado and edit are passed over for their class.
    tabela.Grava(onShow, ownedComponents(&f.owner), {"B_Sair", "Sair1"});
    EXPECT_FALSE(onShow);
    ASSERT_TRUE(tabela[0].OnShow);
    // entry 0, two buttons, one menu item, two grids
    EXPECT_EQ(tabela.Count(), 6);
    EXPECT_FALSE(f.B_Grava->isEnabled());
    EXPECT_TRUE(f.B_Sair->isEnabled());
    EXPECT_TRUE(f.B_Derivado->isEnabled());
    EXPECT_FALSE(f.Grava1->isEnabled());
    EXPECT_TRUE(f.Sair1->isEnabled());
    EXPECT_TRUE(f.grade->ReadOnly());
    EXPECT_TRUE(f.edit->isEnabled());

    tabela.Restaura(onShow);
    EXPECT_EQ(tabela.Count(), 0);
    ASSERT_TRUE(onShow);
    // Calling the handler proves that the original came back, not just some non-empty one.
    onShow(nullptr);
    EXPECT_EQ(mostrado, 1);
    EXPECT_TRUE(f.B_Grava->isEnabled());
    EXPECT_FALSE(f.B_Inativo->isEnabled());
    EXPECT_TRUE(f.Grava1->isEnabled());
    EXPECT_FALSE(f.grade->ReadOnly());
    EXPECT_TRUE(f.gradeSoLeitura->ReadOnly());
}

TEST(SavedObjects, ComponentGoneBeforeRestoreIsSkipped)
{
    Fixture f;
    TSavedObjects tabela;
    TNotifyEvent onShow;
    tabela.Grava(onShow, ownedComponents(&f.owner), {});
    // The table still has an entry for this button, so Restaura must notice that the object is
    // gone instead of writing to freed memory. B_Sair, not exempt this time, shows that the others
    // are still restored.
    delete f.B_Grava;
    tabela.Restaura(onShow);
    EXPECT_TRUE(f.B_Sair->isEnabled());
}

TEST(SavedObjects, RecordsAtMost512AndLeavesTheRestAlone)
{
    QWidget owner;
    std::vector<TSpeedButton*> botoes;
    // The checks by index rely on ownedComponents keeping creation order: buttons 0 to 511 are
    // recorded, 512 to 599 are not, so 511 and 512 are the two sides of the limit.
    for (int i = 0; i < 600; ++i) botoes.push_back(new TSpeedButton(&owner, QString("B_%1").arg(i), &owner));
    TSavedObjects tabela;
    TNotifyEvent onShow;
    tabela.Grava(onShow, ownedComponents(&owner), {});
    EXPECT_EQ(tabela.Count(), TSavedObjects::Entradas);
    EXPECT_FALSE(botoes[511]->isEnabled());
    EXPECT_TRUE(botoes[512]->isEnabled());
    EXPECT_TRUE(botoes[599]->isEnabled());
    tabela.Restaura(onShow);
    EXPECT_TRUE(botoes[0]->isEnabled());
    EXPECT_TRUE(botoes[511]->isEnabled());
}

}  // namespace

#include "SavedObjectsTest.moc"
