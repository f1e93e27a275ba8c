#include "AfericaoFixture.h"
#include "db/Query.h"
#include "modules/temperature/RelatorioAfericao.h"
#include "reports/U_Preview.h"
#include "ui/DBEdit.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Pictures of the module for people to look at; run by scripts/screenshots-module.sh.
class Telas : public Afericao {
protected:
    void SetUp() override
    {
        pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR");
        if (pasta.isEmpty()) GTEST_SKIP() << "VOREL_SCREENSHOT_DIR not set";
        QDir().mkpath(pasta);
        Afericao::SetUp();
    }
    void salva(QWidget* janela, const QString& nome)
    {
        QApplication::processEvents();
        EXPECT_TRUE(janela->grab().save(pasta + "/" + nome + ".png")) << nome.toStdString();
    }
    // The entry form over the listed row with this overall status.
    void detalheDe(const QString& status, const QString& nome)
    {
        ASSERT_TRUE(form->MainTable->Locate("STATUS", {status}));
        quandoModal([&](QWidget*) {
            salva(detalhe(), nome);
            resposta = [](const QString&) { return int(mrNo); };
            detalhe()->B_Sair->Click();
        });
        form->B_Altera->Click();
    }
    QString pasta;
};

TEST_F(Telas, Modulo)
{
    abre();
    salva(form, "lista");
    quandoModal([&](QWidget*) {
        digita(detalhe()->edtTempVeiculo, "-13");
        detalhe()->edtTempTermometro->setFocus(Qt::OtherFocusReason);
        salva(detalhe(), "detalhe-novo");
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->Click();
    });
    form->B_Novo->Click();
    detalheDe("Aprovado Resfriado - MI", "detalhe-aprovado");
    detalheDe("Reprovado", "detalhe-reprovado");
    quandoModal([&](QWidget* janela) {
        form->Relatorio->ppRelatorio.writePdf(pasta + "/certificado.pdf");
        janela->resize(900, 1000);
        salva(janela, "certificado-preview");
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });
    form->B_Print->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

}  // namespace
