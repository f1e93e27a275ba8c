/*
 * Takes the delete right away on the server while the list is open, then checks that the refused
 * deletion is explained in words and that the row survives. `executa` changes the rights directly
 * in the database, without passing through the list.
 */
#include "AfericaoFixture.h"
#include "db/Query.h"
#include "errors/U_Erro.h"
#include "ui/Application.h"
#include "ui/SpeedButton.h"
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class DireitosServidor : public Afericao {
protected:
    void TearDown() override
    {
        // Gives the right back whether or not the test passed, since later tests log in as the
        // same user. It runs before the base class takes the fixture down.
        executa("UPDATE vorel.direito_usuario SET exclui = true WHERE usuario = 'vorel_admin'");
        Afericao::TearDown();
    }
    void executa(const QString& sql)
    {
        TQuery q;
        q.DatabaseName = "Verifica";
        q.SQL.setText(sql);
        q.ExecSQL();
    }
};

// The list read the rights when it opened; the right taken away since is held by
// the server, and the user reads its wording in the message form.
TEST_F(DireitosServidor, ARightTakenAwayWhileTheListIsOpenIsRefusedInWords)
{
    abre();
    ASSERT_GT(form->MainTable->RecordCount(), 0);
    const int linhas = form->MainTable->RecordCount();
    const QString id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toString();
    executa("UPDATE vorel.direito_usuario SET exclui = false WHERE usuario = 'vorel_admin'");
    ASSERT_TRUE(form->B_Exclui->isEnabled());

    TF_Erro mensagem(nullptr);
    // Replaces the exception hook for this test, so the error goes to the real message form
    // instead of `erros`.
    Application()->OnException = [&](QObject* sender, const std::exception& e) { mensagem.Translate(sender, e); };
    QString mostrado;
    quandoModal([&] { clica(form->B_Exclui); }, [&](QWidget* janela) {
            EXPECT_EQ(janela, &mensagem);
            mostrado = mensagem.Memo1->toPlainText();
            mensagem.SpeedButton1->click();
        }, form);

    EXPECT_EQ(mensagens, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(mostrado, "O usuário vorel_admin não tem direito de excluir registros.");
    // 42501 is the SQLSTATE for insufficient privilege, so the refusal came from the database.
    EXPECT_TRUE(mensagem.sMensagemTecnica.startsWith("42501: ")) << mensagem.sMensagemTecnica.toStdString();
    EXPECT_EQ(valor("select count(*) from vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = "
                    + id).toInt(),
              1);
    // The list must keep the row as well.
    EXPECT_EQ(form->MainTable->RecordCount(), linhas);
    EXPECT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {id.toInt()}));
}

}  // namespace
