/*
 * Drives the detail form with key presses, clicks and direct calls, then compares the server's
 * rows, the state of MainTable, and the errors and questions the fixture collected. Tests that
 * show the form pass quandoModal an action that opens it and a body that runs while it is modal.
 * That call returns only after the form closes, so a body has to end by saving or leaving. Values
 * that closing would change are copied to locals inside the body and checked afterwards.
 */
#include "RegisterFixture.h"
#include "db/Query.h"
#include "errors/U_Erro.h"
#include "grid/DBGrid.h"
#include "ui/Application.h"
#include "ui/DBEdit.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

namespace {

void digita(TDBEdit* edit, const QString& texto)
{
    // setFocus takes effect only in the active window, and selectAll makes the typed text replace
    // what the field holds.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

class Detail : public Register {
protected:
    TF_CoresDetalhe* detalhe() const { return form->F_CoresDetalhe; }
    void vaiPara(int codigo) { ASSERT_TRUE(form->MainTable->Locate("codigo", {codigo})); }
};

TEST_F(Detail, NewRowIsSavedAndTheFormCloses)
{
    abre();
    bool focoNoCodigo = false;
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        // Read before digita, which would itself move the focus to the field.
        focoNoCodigo = detalhe()->focusWidget() == detalhe()->edtCodigo;
        digita(detalhe()->edtCodigo, "4");
        tecla(detalhe()->edtCodigo, Qt::Key_Return);  // the Enter rule: on to the next field
        EXPECT_TRUE(detalhe()->edtNome->hasFocus());
        QTest::keyClicks(detalhe()->edtNome, "Preto");
        QTest::mouseClick(detalhe()->B_Grava, Qt::LeftButton);
    });
    EXPECT_TRUE(focoNoCodigo);
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo,4:Preto");
    EXPECT_FALSE(form->MainTable->UpdatesPending());
    EXPECT_EQ(form->MainTable->RecordCount(), 4);
}

TEST_F(Detail, SaveAndNewPostsInsertsTheNextRowAndShowsAgain)
{
    abre();
    quandoModal([&] { form->B_Novo->click(); }, [&](QWidget*) {
        digita(detalhe()->edtCodigo, "5");
        digita(detalhe()->edtNome, "Branco");
        tecla(detalhe()->edtNome, Qt::Key_Insert);  // Novo1
        // One show for B_Novo and one for Novo1, without leaving the modal call. Row 5 is posted
        // and the form is already on the next insert.
        EXPECT_EQ(detalhe()->mostrado, 2);
        EXPECT_EQ(form->MainTable->State(), dsInsert);
        digita(detalhe()->edtCodigo, "6");
        digita(detalhe()->edtNome, "Cinza");
        tecla(detalhe()->edtNome, Qt::Key_S, Qt::ControlModifier);  // Grava1
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo,5:Branco,6:Cinza");
}

TEST_F(Detail, ChangeIsSavedInsideTheTransactionAlreadyOpen)
{
    abre();
    vaiPara(2);
    // The save has to join this transaction instead of starting its own, and its commit ends it,
    // hence InTransaction is false below.
    modulo->Database1->StartTransaction();
    quandoModal([&] { QTest::mouseClick(form->B_Altera, Qt::LeftButton); }, [&](QWidget*) {
        EXPECT_EQ(detalhe()->edtNome->text(), "Verde");
        digita(detalhe()->edtNome, "Verde Musgo");
        QTest::mouseClick(detalhe()->B_Grava, Qt::LeftButton);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(modulo->Database1->InTransaction());
    EXPECT_EQ(linhas(), "1:Azul,2:Verde Musgo,3:Amarelo");
}

// One delete case. When pergunta is false no box appears and resposta is passed in as retorno, so
// the same number decides either way.
struct Exclusao {
    const char* nome;
    bool pergunta;
    int resposta;  // the box's answer, or the caller's Retorno
    QString depois;
};

class Delete : public Detail, public testing::WithParamInterface<Exclusao> {};

TEST_P(Delete, FollowsTheAnswer)
{
    const Exclusao& c = GetParam();
    abre();
    vaiPara(1);
    resposta = [&](const QString&) { return c.resposta; };
    int retorno = c.pergunta ? 0 : c.resposta;
    detalhe()->ExcluiRegistro(form->MainTable, c.pergunta, retorno);
    EXPECT_EQ(perguntas, c.pergunta ? QStringList{"Deseja excluir registro?"} : QStringList{});
    EXPECT_EQ(linhas(), c.depois);
    // Each remaining row has one colon: 2:Verde,3:Amarelo gives 2.
    EXPECT_EQ(form->MainTable->RecordCount(), c.depois.count(':'));
    EXPECT_FALSE(form->MainTable->UpdatesPending());
}

// mrYes is 6 and mrNo is 7, the numbers in the names of the last two cases. The lambda makes nome
// the test's suffix, which googletest requires to be unique.
INSTANTIATE_TEST_SUITE_P(Casos, Delete,
                         testing::Values(Exclusao{"AskedYes", true, mrYes, "2:Verde,3:Amarelo"},
                                         Exclusao{"AskedNo", true, mrNo, "1:Azul,2:Verde,3:Amarelo"},
                                         Exclusao{"NotAskedSix", false, mrYes, "2:Verde,3:Amarelo"},
                                         Exclusao{"NotAskedSeven", false, mrNo, "1:Azul,2:Verde,3:Amarelo"}),
                         [](const testing::TestParamInfo<Exclusao>& info) { return std::string(info.param.nome); });

TEST_F(Detail, DeleteThatFailsBringsTheRowBack)
{
    abre();
    vaiPara(3);  // a car uses it
    tecla(form->grdCores, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(erros.size(), 1);
    // 23503 is PostgreSQL's foreign key violation. The server refuses the delete, so the row must
    // return to its old place in the list, with no cached update and no open transaction.
    EXPECT_TRUE(erros[0].startsWith("23503")) << erros[0].toStdString();
    EXPECT_EQ(coluna(1), QStringList({"Azul", "Verde", "Amarelo"}));
    EXPECT_FALSE(form->MainTable->UpdatesPending());
    EXPECT_FALSE(modulo->Database1->InTransaction());
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo");
}

TEST_F(Detail, ConsultShowsTheRowWithSavingAndNewDisabled)
{
    abre();
    vaiPara(2);
    // The start values are the opposite of the expected ones, so the test fails if the form never
    // opens.
    bool grava = true, novo = true;
    TDataSetState estado = dsInactive;
    quandoModal([&] { detalhe()->ConsultaRegistro(form->MainTable); }, [&](QWidget*) {
        grava = detalhe()->B_Grava->isEnabled() || detalhe()->Grava1->isEnabled();
        novo = detalhe()->B_Novo->isEnabled() || detalhe()->Novo1->isEnabled();
        estado = form->MainTable->State();
        QTest::mouseClick(detalhe()->B_Sair, Qt::LeftButton);
    });
    EXPECT_FALSE(grava);
    EXPECT_FALSE(novo);
    EXPECT_EQ(estado, dsBrowse);
    // The disabling belongs to the consult alone; once it closes, the same form object can save
    // and insert again.
    EXPECT_TRUE(detalhe()->B_Grava->isEnabled() && detalhe()->Grava1->isEnabled());
    EXPECT_TRUE(detalhe()->B_Novo->isEnabled() && detalhe()->Novo1->isEnabled());
    EXPECT_TRUE(perguntas.isEmpty());
}

struct Fechamento {
    const char* nome;
    int resposta;
    QString depois;
};

class CloseQuestion : public Detail, public testing::WithParamInterface<Fechamento> {};

TEST_P(CloseQuestion, FollowsTheAnswer)
{
    const Fechamento& c = GetParam();
    abre();
    vaiPara(2);
    bool ficouAberto = false;
    QString digitado;
    quandoModal([&] { form->B_Altera->click(); }, [&](QWidget*) {
        digita(detalhe()->edtNome, "Verde Claro");
        resposta = [&](const QString&) { return c.resposta; };
        QTest::mouseClick(detalhe()->B_Sair, Qt::LeftButton);
        ficouAberto = detalhe()->isVisible();
        digitado = detalhe()->edtNome->text();
        // After Cancel the form is still modal. Answering No on a second attempt closes it and
        // discards the edit, which is why the Cancel case expects the old rows.
        if (ficouAberto) {
            resposta = [](const QString&) { return int(mrNo); };
            detalhe()->B_Sair->click();
        }
    });
    EXPECT_EQ(perguntas.value(0), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(ficouAberto, c.resposta == mrCancel);
    if (ficouAberto) {
        EXPECT_EQ(digitado, "Verde Claro");
    }
    EXPECT_EQ(linhas(), c.depois);
    // Takes the second row's name out of the expected text: the section by comma gives 2:Verde
    // Claro, then the one by colon Verde Claro. The list must show what the server holds.
    EXPECT_EQ(form->MainTable->FieldByName("nome").AsString(), c.depois.section(',', 1, 1).section(':', 1));
    EXPECT_FALSE(form->MainTable->UpdatesPending());
    EXPECT_EQ(form->MainTable->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Casos, CloseQuestion,
                         testing::Values(Fechamento{"YesSaves", mrYes, "1:Azul,2:Verde Claro,3:Amarelo"},
                                         Fechamento{"NoDiscards", mrNo, "1:Azul,2:Verde,3:Amarelo"},
                                         Fechamento{"CancelKeepsTheFormOpen", mrCancel, "1:Azul,2:Verde,3:Amarelo"}),
                         [](const testing::TestParamInfo<Fechamento>& info) { return std::string(info.param.nome); });

// Every tool button, every menu item and every data grid of the form, locked or not.
struct Travas {
    QStringList livres;  // what is not locked
};

// Collects the object names of what is still usable at any level below the form: enabled tool
// buttons and menu items, and grids that are not read-only. The names are sorted, so an expected
// list does not depend on the order in which the children were created.
Travas travas(TF_DetailGrid5* f)
{
    Travas t;
    for (auto* b : f->findChildren<TSpeedButton*>())
        if (b->isEnabled()) t.livres << b->objectName();
    for (auto* m : f->findChildren<TMenuItem*>())
        if (m->isEnabled()) t.livres << m->objectName();
    for (auto* g : f->findChildren<TDBGrid*>())
        if (!g->ReadOnly()) t.livres << g->objectName();
    t.livres.sort();
    return t;
}

TEST_F(Detail, ReadOnlyUserSeesEverythingLockedButSairAndNewPutsItBack)
{
    abre("vorel_consulta");
    vaiPara(2);
    QStringList livres{"not shown"};
    quandoModal([&] { form->B_Altera->click(); }, [&](QWidget*) {
        QTest::qWait(50);  // the pass runs at the activation after the show
        livres = travas(detalhe()).livres;
        // Typing must change nothing: Escape then closes the form without the save question, and
        // the row still reads Verde.
        digita(detalhe()->edtNome, "Rosa");
        tecla(detalhe()->edtNome, Qt::Key_Escape);
    });
    EXPECT_EQ(livres, QStringList({"B_Sair", "Sair1"}));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_EQ(form->MainTable->FieldByName("nome").AsString(), "Verde");
    EXPECT_FALSE(form->MainTable->UpdatesPending());
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo");

    // A second read-only change must not make the locked states the ones to put back.
    quandoModal([&] { form->B_Altera->click(); }, [&](QWidget*) {
        QTest::qWait(50);
        tecla(detalhe()->edtNome, Qt::Key_Escape);
    });

    QStringList depois;
    const int mostradoAntes = detalhe()->mostrado;
    // Called directly because B_Novo is disabled for this user. A new record puts back the states
    // saved before the first lock; had the second change saved them again, only the two exits
    // would be usable here.
    quandoModal([&] { detalhe()->NovoRegistro(form->MainTable); }, [&](QWidget*) {
        depois = travas(detalhe()).livres;
        QTest::mouseClick(detalhe()->B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(depois.size(), 11) << depois.join(' ').toStdString();  // three buttons, seven items, one grid
    EXPECT_FALSE(detalhe()->grdCores->ReadOnly());
    EXPECT_EQ(detalhe()->mostrado, mostradoAntes + 1);
    EXPECT_EQ(form->MainTable->RecordCount(), 3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Detail, RevokedChangeRightTakesEffectAtTheNextChange)
{
    abre();
    vaiPara(1);
    // Opens a change on the current row, reports whether saving is allowed and leaves with Escape.
    // The wait gives the pass that sets the locks time to run.
    auto grava = [&] {
        bool livre = false;
        quandoModal([&] { form->B_Altera->click(); }, [&](QWidget*) {
            QTest::qWait(50);
            livre = detalhe()->B_Grava->isEnabled();
            tecla(detalhe()->edtNome, Qt::Key_Escape);
        });
        return livre;
    };
    EXPECT_TRUE(grava());
    // Revoked while the list stays open; the second call sees it because the right is read again
    // for each change.
    server().exec("UPDATE vorel.direito_usuario SET altera = false WHERE usuario = 'vorel_admin'");
    EXPECT_FALSE(grava());
}

struct Falha {
    const char* nome;
    int codigo;            // the row changed; 0 for a new one
    QString campo, valor;  // what the user types
    bool commitFalha;
    const char* erro;      // start of the error that reaches the hook
};

class SaveFault : public Detail, public testing::WithParamInterface<Falha> {};

TEST_P(SaveFault, RollsBackAndKeepsWhatWasTyped)
{
    const Falha& c = GetParam();
    abre();
    // The hook runs inside the save, after the updates are applied and before the commit, so this
    // failure comes when the server has already accepted the row.
    if (c.commitFalha) detalhe()->OnCommit = [](bool) { throw std::runtime_error("falha no commit"); };
    TDataSetState estado = dsInactive;
    bool pendente = false, aberto = false;
    QString codigo, nome;
    if (c.codigo != 0) vaiPara(c.codigo);
    const auto abreDetalhe = [&] { c.codigo == 0 ? form->B_Novo->click() : form->B_Altera->click(); };
    quandoModal(abreDetalhe, [&](QWidget*) {
        // A new row gets key 9 first. When the case is about the key, 9 is then replaced by 1,
        // which Azul has, and the name is filled in; otherwise 9 stays and only the name is typed.
        if (c.codigo == 0) digita(detalhe()->edtCodigo, "9");
        digita(c.campo == "codigo" ? detalhe()->edtCodigo : detalhe()->edtNome, c.valor);
        if (c.codigo == 0 && c.campo == "codigo") digita(detalhe()->edtNome, "Lilas");
        QTest::mouseClick(detalhe()->B_Grava, Qt::LeftButton);
        aberto = detalhe()->isVisible();
        estado = form->MainTable->State();
        pendente = form->MainTable->UpdatesPending();
        codigo = form->MainTable->FieldByName("codigo").AsString();
        nome = form->MainTable->FieldByName("nome").AsString();
        EXPECT_FALSE(modulo->Database1->InTransaction());
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->click();
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(c.erro)) << erros[0].toStdString();
    EXPECT_TRUE(aberto);
    // The state is dsEdit even for a new row: the failed save had already posted it, so it comes
    // back as an edit with its update still pending.
    EXPECT_EQ(estado, dsEdit);
    EXPECT_TRUE(pendente);
    EXPECT_EQ(c.campo == "codigo" ? codigo : nome, c.valor);
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo");
}

// 23505 is PostgreSQL's unique violation. The last case has no such refusal and is recognised by
// the text its hook throws.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaveFault,
    testing::Values(Falha{"NewRowWithATakenKey", 0, "codigo", "1", false, "23505"},
                    Falha{"ChangeToATakenKey", 2, "codigo", "1", false, "23505"},
                    Falha{"CommitHookThrows", 0, "nome", "Lilas", true, "falha no commit"}),
    [](const testing::TestParamInfo<Falha>& info) { return std::string(info.param.nome); });

TEST_F(Detail, ConnectionKilledDuringSaveLosesNothingTypedAndReachesTheMessageForm)
{
    abre();
    // The form's queries use the same Data_Base connection, so this is the server process that the
    // save will talk to.
    const QString pid = [] {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.setText("SELECT pg_backend_pid()");
        q.Open();
        return q.Fields(0)->AsString();
    }();
    // Between the applied insert and the commit, from a second connection.
    detalhe()->OnCommit = [&](bool) {
        valor("SELECT pg_terminate_backend(" + pid + ")");
        // pg_terminate_backend only signals the process. Polling up to 200 times with 10 ms
        // between, about 2 seconds, gives it time to vanish, so that the commit meets a dead
        // connection.
        for (int i = 0; i < 200 && valor("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid).toInt() > 0; ++i)
            QTest::qWait(10);
    };
    TF_Erro mensagem;
    QString mostrado;
    Application()->OnException = [&](QObject* sender, const std::exception& e) {
        erros << QString::fromUtf8(e.what());
        // The message form opens while the detail form is still modal, so modal calls nest here;
        // the inner one ends when SpeedButton1 is clicked.
        quandoModal([&] { mensagem.Translate(sender, e); }, [&](QWidget*) {
            mostrado = mensagem.Memo1->toPlainText();
            mensagem.SpeedButton1->click();
        }, detalhe());
    };
    TDataSetState estado = dsInactive;
    QString codigo, nome, texto;
    bool pendente = false;
    quandoModal([&] { form->B_Novo->click(); }, [&](QWidget*) {
        digita(detalhe()->edtCodigo, "7");
        digita(detalhe()->edtNome, "Vinho");
        QTest::mouseClick(detalhe()->B_Grava, Qt::LeftButton);
        estado = form->MainTable->State();
        codigo = form->MainTable->FieldByName("codigo").AsString();
        nome = form->MainTable->FieldByName("nome").AsString();
        texto = detalhe()->edtNome->text();
        pendente = form->MainTable->UpdatesPending();
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->click();
    });
    ASSERT_GE(erros.size(), 1);
    EXPECT_FALSE(mostrado.isEmpty());
    EXPECT_EQ(estado, dsEdit);
    EXPECT_EQ(codigo, "7");
    EXPECT_EQ(nome, "Vinho");
    EXPECT_EQ(texto, "Vinho");
    EXPECT_TRUE(pendente);
    EXPECT_EQ(linhas(), "1:Azul,2:Verde,3:Amarelo");
}

}  // namespace
