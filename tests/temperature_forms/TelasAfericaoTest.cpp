#include "AfericaoFixture.h"
#include "CutTexts.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "modules/temperature/RelatorioAfericao.h"
#include "modules/temperature/U_DesvioSensores.h"
#include "modules/temperature/U_HistoricoAlteracoes.h"
#include "modules/temperature/U_HistoricoVeiculo.h"
#include "modules/temperature/U_Vencimentos.h"
#include "report/ReportOutput.h"
#include "reports/U_Listagem5.h"
#include "reports/U_Relatorio_Default5.h"
#include "ui/RadioGroup.h"
#include "reports/U_Preview.h"
#include "ui/DBComboBox.h"
#include "ui/DBEdit.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Pictures of the module for people to look at; run by scripts/screenshots-module.sh
// and scripts/screenshots-fleet.sh, in the language VOREL_SCREENSHOT_LANGUAGE (1, 2,
// 3) on a screen of VOREL_SCREENSHOT_SIZE ("1024x700"): the main windows fill it,
// as maximised, a dialog larger than it is held to it, as a screen would.
class Telas : public Afericao {
protected:
    void SetUp() override
    {
        pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR");
        if (pasta.isEmpty()) GTEST_SKIP() << "VOREL_SCREENSHOT_DIR not set";
        QDir().mkpath(pasta);
        idioma = qEnvironmentVariableIntValue("VOREL_SCREENSHOT_LANGUAGE");
        if (idioma < 1 || idioma > 3) idioma = 1;
        const QStringList tamanho = qEnvironmentVariable("VOREL_SCREENSHOT_SIZE", "1024x700").split('x');
        tela = QSize(tamanho.value(0).toInt(), tamanho.value(1).toInt());
        if (tela.isEmpty()) tela = QSize(1024, 700);
        Afericao::SetUp();
    }
    // `conferir` off for Qt's own print preview, whose tool bar shows its buttons'
    // texts as icons only (the check would take each one for a cut caption).
    void salva(QWidget* janela, const QString& nome, bool principal = false, bool conferir = true)
    {
        if (principal) janela->resize(tela);
        else janela->resize(janela->size().boundedTo(tela));
        QApplication::processEvents();
        if (conferir) EXPECT_EQ(cutTexts(janela), QStringList()) << nome.toStdString();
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
    QSize tela;
};

TEST_F(Telas, Modulo)
{
    abre();
    salva(form, "lista", true);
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

    // A change saved in the entry form, then the row's change history.
    quandoModal([&](QWidget*) {
        digita(detalhe()->edtTempVeiculo, "-16,5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    });
    form->B_Altera->Click();
    quandoModal([&](QWidget* janela) {
        salva(janela, "alteracoes");
        qobject_cast<TF_HistoricoAlteracoes*>(janela)->B_Sair->Click();
    });
    form->B_Alteracoes->Click();

    // The filter dialog with a criterion on a caption, and the list it leaves filtered.
    quandoModal([&](QWidget* janela) {
        auto* filtro = qobject_cast<TF_FiltroGlobal2*>(janela);
        filtro->DBComboBox1->setCurrentIndex(filtro->DBComboBox1->findText(filtro->DBComboBox1->Items().value(2)));
        emit filtro->DBComboBox1->activated(2);
        filtro->Q_Criterio->FieldByName("OPERADOR").setAsString("CONTENDO");
        filtro->Q_Criterio->FieldByName("VALOR1").setAsString("N");
        salva(janela, "filtro");
        filtro->B_OK->Click();
    });
    // A refused criterion would bring the dialog back: the picture run says so and goes on.
    mensagens.clear();
    resposta = [&](const QString&) {
        quandoModal([](QWidget* modal) { qobject_cast<TF_FiltroGlobal2*>(modal)->B_Cancela->Click(); });
        return int(mrOk);
    };
    form->B_Filtro->Click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    salva(form, "lista-filtrada", true);
    form->B_LimpaFiltro->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Every window of the module as the user meets it, none showing a text cut:
// the list, the entry form, the three look-ups, the filter over the list's
// fields, the preview.
TEST_F(Afericao, NenhumaJanelaMostraTextoCortado)
{
    abre();
    QMap<QString, QStringList> cortes;
    auto confere = [&](QWidget* janela, const QString& nome) {
        QApplication::processEvents();
        const QStringList cortados = cutTexts(janela);
        if (!cortados.isEmpty()) cortes[nome] = cortados;
    };
    confere(form, "lista");
    quandoModal([&](QWidget*) {
        auto* d = detalhe();
        confere(d, "detalhe");
        for (TSpeedButton* botao : {d->btnVeiculo, d->btnMotorista, d->btnTransportadora}) {
            quandoModal(
                [&](QWidget* pesquisa) {
                    confere(pesquisa, "pesquisa " + botao->objectName());
                    F_PesquisaGlobal5->B_Cancela->Click();
                },
                d);
            botao->Click();
        }
        resposta = [](const QString&) { return int(mrNo); };
        d->B_Sair->Click();
    });
    form->B_Novo->Click();
    quandoModal([&](QWidget* pesquisa) {
        confere(pesquisa, "pesquisa de placa");
        F_PesquisaGlobal5->B_Cancela->Click();
    });
    form->btnVeiculo->Click();
    quandoModal([&](QWidget* janela) {
        auto* filtro = qobject_cast<TF_FiltroGlobal2*>(janela);
        filtro->Q_Criterio->Append();
        filtro->Q_Criterio->FieldByName("CAMPO").setAsString("id_equipamento_ctl_temperatura");
        filtro->Q_Criterio->FieldByName("OPERADOR").setAsString("MAIOR IGUAL");
        confere(janela, "filtro");
        filtro->B_Cancela->Click();
    });
    form->B_Filtro->Click();
    quandoModal([&](QWidget* janela) {
        confere(janela, "visualização");
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });
    form->B_Print->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    for (auto i = cortes.cbegin(); i != cortes.cend(); ++i)
        ADD_FAILURE() << i.key().toStdString() << ": " << i.value().join(" | ").toStdString();
}

}  // namespace

namespace {

// The fleet windows over the demo data: the due list, ABC-1234's history, the drift
// per vehicle and per brand, and their printouts as PDF.
TEST_F(Telas, Frota)
{
    abre();
    const auto pdf = [this](const vorel::report::ReportDocument& paginas, const QString& nome) {
        vorel::report::writePdf(paginas, pasta + "/" + nome + ".pdf");
    };
    quandoModal([&](QWidget* janela) {
        auto* v = qobject_cast<TF_Vencimentos*>(janela);
        salva(janela, "vencimentos", true);
        pdf(v->Listagem()->generate(), "vencimentos");
        quandoModal(
            [&](QWidget* previa) {
                salva(previa, "vencimentos-visualizacao", true, false);
                previa->close();
            },
            janela);
        v->B_Imprime->Click();
        v->B_Sair->Click();
    });
    form->B_Vencimentos->Click();

    ASSERT_TRUE(form->MainTable->Locate("PLACA", {"ABC-1234"}));
    quandoModal([&](QWidget* janela) {
        auto* h = qobject_cast<TF_HistoricoVeiculo*>(janela);
        salva(janela, "historico", true);
        h->SalvaPng(pasta + "/historico-grafico.png");
        pdf(h->Relatorio()->QuickRep.generate(), "historico");
        h->B_Sair->Click();
    });
    form->B_Historico->Click();

    quandoModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_DesvioSensores*>(janela);
        salva(janela, "desvios-veiculo", true);
        pdf(d->Listagem()->generate(), "desvios-veiculo");
        d->rdgAgrupamento->setItemIndex(1);
        d->rdgAgrupamentoClick(d->rdgAgrupamento);
        salva(janela, "desvios-marca", true);
        pdf(d->Listagem()->generate(), "desvios-marca");
        d->B_Sair->Click();
    });
    form->B_Desvios->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

}  // namespace
