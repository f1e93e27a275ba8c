/*
 * Checks the list form of the register: which buttons and menu items are usable, how sorting
 * rewrites MainTable's SQL, how long filter criteria last, and what printing needs. Each test
 * opens the form with abre and acts through clicks, shortcuts or direct calls to its methods.
 * Results are read from the widgets, the SQL lines, the displayed column and the errors the
 * fixture collected. Some tests change rows or rights on the server first, to show when the form
 * reads them.
 */
#include "RegisterFixture.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "grid/DBGrid.h"
#include "ui/Menu.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QTest>

namespace {

// One case: the user, the starting conditions and the enabled state expected for four actions,
// each checked on the button and on its menu item.
struct EstadoBotoes {
    const char* nome;
    const char* usuario;
    bool vazia;
    bool excluiEscondido;  // the descendant hides B_Exclui, enabled
    bool novo, altera, exclui, imprime;
};

class ListButtons : public Register, public testing::WithParamInterface<EstadoBotoes> {};

TEST_P(ListButtons, FollowRightsRowsAndVisibility)
{
    const EstadoBotoes& c = GetParam();
    // Done before abre, since the buttons are set when the form shows. Both tables go in one
    // statement, because PostgreSQL refuses to truncate cor alone while carro refers to it.
    if (c.vazia) server().exec("TRUNCATE public.carro, public.cor");
    abre(c.usuario, [&](TF_Cores* f) {
        if (c.excluiEscondido) f->B_Exclui->hide();
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(form->B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(form->B_Altera->isEnabled(), c.altera);
    EXPECT_EQ(form->B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(form->B_Print->isEnabled(), c.imprime);
    EXPECT_EQ(form->Novo1->isEnabled(), c.novo);
    EXPECT_EQ(form->Altera1->isEnabled(), c.altera);
    EXPECT_EQ(form->Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(form->Imprime1->isEnabled(), c.imprime);
    EXPECT_TRUE(form->B_Filtro->isEnabled() && form->Filtro1->isEnabled() && form->Sair1->isEnabled());

    // A disabled item lets its shortcut pass.
    if (!c.altera) {
        // Alt+Enter is the shortcut for changing; alteracoes counts the handler's runs and must
        // stay 0.
        tecla(form->grdCores, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(form->alteracoes, 0);
    }
}

// Compare the last case with the first: on an empty list B_Exclui would be disabled, but a hidden
// button is left as it was, so exclui stays true. ReadOnlyUser keeps altera because the change
// opens the detail form, which does its own locking.
INSTANTIATE_TEST_SUITE_P(
    Casos, ListButtons,
    testing::Values(EstadoBotoes{"EmptyList", "vorel_admin", true, false, true, false, false, false},
                    EstadoBotoes{"NoDeleteRight", "vorel_operador", false, false, true, true, false, true},
                    EstadoBotoes{"ReadOnlyUser", "vorel_consulta", false, false, false, true, false, true},
                    EstadoBotoes{"HiddenButtonKeepsItsState", "vorel_admin", true, true, true, false, true, false}),
    [](const testing::TestParamInfo<EstadoBotoes>& info) { return std::string(info.param.nome); });

TEST_F(Register, SortingTwiceLeavesOneAscendingSection)
{
    abre();
    TColumn* nome = form->grdCores->Columns(1);
    form->CliqueTitulo(nome);
    form->CliqueTitulo(nome);
    const QStringList sql = form->MainTable->SQL.lines();
    // The marker comments head the clauses in the SQL text; the second sort must replace the ORDER
    // BY section rather than add another.
    EXPECT_EQ(sql.filter("/* Clausula ORDER BY */").size(), 1);
    EXPECT_EQ(sql.filter("/* Clausula WHERE */").size(), 1);
    // This grid's sort has no direction, so a second click on the title sorts ascending again.
    EXPECT_EQ(sql.last(), "ORDER BY \"nome\"");
    EXPECT_EQ(coluna(1), QStringList({"Amarelo", "Azul", "Verde"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->B_Altera->isEnabled());
}

TEST_F(Register, FailedSortPropagatesAndRestoresTheCursor)
{
    abre();
    TColumn* sumido = form->grdCores->AddColumn("sumido", "Sumido", 40);
    EXPECT_THROW(form->CliqueTitulo(sumido), EDatabaseError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failed ORDER BY stays in the statement; what is put back is the cursor.
    EXPECT_EQ(form->MainTable->SQL.lines().last(), "ORDER BY \"sumido\"");
}

TEST_F(Register, ViewHeaderSortsByTheClickedColumnAgainstItsIndicator)
{
    abre();
    auto* grade = new TcxGrid(form, "cxGrid1", form);
    auto* view = new TcxGridDBTableView(form, "cxGrid1DBTableView1", grade);
    view->setDataSource(form->DS_MainTable);
    auto* codigo = new TcxGridDBColumn(form, "colCodigo", view);
    codigo->setFieldName("codigo");
    auto* nome = new TcxGridDBColumn(form, "colNome", view);
    nome->setFieldName("nome");
    // Focus is on codigo while nome is clicked, so the first check also proves that the clicked
    // column wins over the focused one.
    view->setFocusedColumn(codigo);

    form->CliqueTituloCxGrid(view, nome);
    EXPECT_EQ(form->MainTable->SQL.lines().last(), "ORDER BY \"nome\" ASC");
    EXPECT_EQ(coluna(1), QStringList({"Amarelo", "Azul", "Verde"}));

    // Set by hand because calling the method directly skips the view's own header handling. With
    // the arrow ascending, the next sort is descending.
    nome->setSortOrder(soAscending);  // the view's arrow after the first click
    form->CliqueTituloCxGrid(view, nome);
    EXPECT_EQ(form->MainTable->SQL.lines().last(), "ORDER BY \"nome\" DESC");
    EXPECT_EQ(form->MainTable->SQL.lines().filter("/* Clausula ORDER BY */").size(), 1);
    EXPECT_EQ(coluna(1), QStringList({"Verde", "Azul", "Amarelo"}));

    // No title clicked: the focused column.
    view->setFocusedColumn(codigo);
    // codigo has no arrow of its own, so it starts at ASC although nome is marked ascending.
    form->CliqueTituloCxGrid(view, nullptr);
    EXPECT_EQ(form->MainTable->SQL.lines().last(), "ORDER BY \"codigo\" ASC");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The criteria rows of the open filter dialog, as "campo operador valor1".
QStringList criterios(QWidget* modal)
{
    auto* dialogo = qobject_cast<TF_FiltroGlobal2*>(modal);
    if (!dialogo) return {"not the filter dialog"};
    QStringList linhas;
    TQuery* q = dialogo->Q_Criterio;
    for (q->First(); !q->Eof(); q->Next())
        linhas << QStringList{q->FieldByName("campo").AsString().trimmed(), q->FieldByName("operador").AsString().trimmed(),
                              q->FieldByName("valor1").AsString().trimmed()}
                      .join(' ');
    return linhas;
}

TEST_F(Register, FilterCriteriaSurviveUsesAndACancelUntilTheFormCloses)
{
    abre();
    quandoModal([&] { QTest::mouseClick(form->B_Filtro, Qt::LeftButton); }, [](QWidget* modal) {
        auto* dialogo = qobject_cast<TF_FiltroGlobal2*>(modal);
        ASSERT_NE(dialogo, nullptr);
        TQuery* q = dialogo->Q_Criterio;
        q->Append();
        q->FieldByName("campo").setAsString("nome");
        q->FieldByName("operador").setAsString("IGUAL");
        q->FieldByName("valor1").setAsString("Azul");
        q->Post();
        QTest::mouseClick(dialogo->B_OK, Qt::LeftButton);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(coluna(1), QStringList({"Azul"}));
    // The form keeps its own copy of the criteria, which refills the dialog the next time it
    // opens.
    EXPECT_EQ(form->Q_Criterio_Filtro2->RecordCount(), 1);

    for (int uso = 0; uso < 2; ++uso) {
        QStringList vistos;
        quandoModal([&] { tecla(form->grdCores, Qt::Key_F, Qt::ControlModifier); }, [&](QWidget* modal) {
            vistos = criterios(modal);
            QTest::mouseClick(qobject_cast<TF_FiltroGlobal2*>(modal)->B_Cancela, Qt::LeftButton);
        });
        EXPECT_EQ(vistos, QStringList({"nome IGUAL Azul"})) << "use " << uso;
        EXPECT_EQ(coluna(1), QStringList({"Azul"}));
    }

    form->Close();
    form->Show();
    // Starts non-empty, so the check for an empty list fails if the dialog never opens.
    QStringList vistos{"not shown"};
    quandoModal([&] { form->B_Filtro->click(); }, [&](QWidget* modal) {
        vistos = criterios(modal);
        QTest::mouseClick(qobject_cast<TF_FiltroGlobal2*>(modal)->B_Cancela, Qt::LeftButton);
    });
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Register, ListingComesFromTheGridSetAndNothingWithoutOne)
{
    abre();
    QString janela;
    quandoModal([&] { QTest::mouseClick(form->B_Print, Qt::LeftButton); }, [&](QWidget* modal) {
        janela = modal->objectName();
        modal->close();
    });
    EXPECT_EQ(janela, "ListagemPreview");

    // Without a Grid the click has to return with no modal window open and no error raised.
    form->Grid = nullptr;
    form->B_Print->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Register, RevokedRightsTakeEffectAtTheNextShow)
{
    abre();
    EXPECT_TRUE(form->B_Exclui->isEnabled());
    EXPECT_TRUE(form->B_Novo->isEnabled());
    // Takes effect at the Show below, where the rights are read again; altera is not touched, so
    // B_Altera stays enabled.
    server().exec("UPDATE vorel.direito_usuario SET exclui = false, insere = false WHERE usuario = 'vorel_admin'");
    form->Close();
    form->Show();
    EXPECT_FALSE(form->B_Exclui->isEnabled());
    EXPECT_FALSE(form->B_Novo->isEnabled());
    EXPECT_TRUE(form->B_Altera->isEnabled());
}

}  // namespace
