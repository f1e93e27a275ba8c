#include "AfericaoFixture.h"
#include "CutTexts.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "lang/Lang.h"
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
#include <QTemporaryDir>
#include <QTest>

namespace {

// The module's windows as the user meets them, in each language, none showing a
// text cut; their pictures go to VOREL_SCREENSHOT_DIR when it is set (for people to
// look at: scripts/screenshots-module.sh, scripts/screenshots-fleet.sh), otherwise
// to a folder dropped after the test. The screen is VOREL_SCREENSHOT_SIZE
// ("1024x700" unless set): the main windows fill it, as maximised, and a dialog
// larger than it is held to it, as a screen would.
class Telas : public Afericao, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Afericao::SetUp();
        pasta = qEnvironmentVariable("VOREL_SCREENSHOT_DIR");
        if (pasta.isEmpty()) pasta = temporaria.path();
        QDir().mkpath(pasta);
        const QStringList tamanho = qEnvironmentVariable("VOREL_SCREENSHOT_SIZE", "1024x700").split('x');
        tela = QSize(tamanho.value(0).toInt(), tamanho.value(1).toInt());
        if (tela.isEmpty()) tela = QSize(1024, 700);
    }
    // The language is the session's from the start, as the host sets it before the
    // module opens: windows take their texts when they are made.
    void abreNoIdioma()
    {
        idioma = GetParam();
        abre();
    }
    // The picture's file: the Portuguese one without a suffix.
    QString arquivo(const QString& nome, const char* extensao) const
    {
        const char* sufixo = GetParam() == LangSpanish ? "-es" : GetParam() == LangEnglish ? "-en" : "";
        return pasta + "/" + nome + sufixo + extensao;
    }
    // `conferir` off for Qt's own print preview, whose tool bar shows its buttons'
    // texts as icons only (the check would take each one for a cut caption).
    void salva(QWidget* janela, const QString& nome, bool principal = false, bool conferir = true)
    {
        if (principal) janela->resize(tela);
        else janela->resize(janela->size().boundedTo(tela));
        QApplication::processEvents();
        if (conferir) EXPECT_EQ(cutTexts(janela), QStringList()) << nome.toStdString();
        EXPECT_TRUE(janela->grab().save(arquivo(nome, ".png"))) << nome.toStdString();
    }
    // The entry form over the listed row with this overall status.
    void detalheDe(const QString& status, const QString& nome)
    {
        ASSERT_TRUE(form->MainTable->Locate("STATUS", {status}));
        quandoModal([&] { form->B_Altera->Click(); }, [&](QWidget*) {
            salva(detalhe(), nome);
            resposta = [](const QString&) { return int(mrNo); };
            detalhe()->B_Sair->Click();
        });
    }
    QTemporaryDir temporaria;
    QString pasta;
    QSize tela;
};

TEST_P(Telas, Modulo)
{
    abreNoIdioma();
    salva(form, "lista", true);
    quandoModal([&] { form->B_Novo->Click(); }, [&](QWidget*) {
        digita(detalhe()->edtTempVeiculo, "-13");
        detalhe()->edtTempTermometro->setFocus(Qt::OtherFocusReason);
        salva(detalhe(), "detalhe-novo");
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->Click();
    });
    detalheDe("Aprovado Resfriado - MI", "detalhe-aprovado");
    detalheDe("Reprovado", "detalhe-reprovado");
    quandoModal([&] { form->B_Print->Click(); }, [&](QWidget* janela) {
        form->Relatorio->ppRelatorio.writePdf(arquivo("certificado", ".pdf"));
        janela->resize(900, 1000);
        salva(janela, "certificado-preview");
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });

    // A change saved in the entry form, then the row's change history.
    quandoModal([&] { form->B_Altera->Click(); }, [&](QWidget*) {
        digita(detalhe()->edtTempVeiculo, "-16,5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    });
    quandoModal([&] { form->B_Alteracoes->Click(); }, [&](QWidget* janela) {
        salva(janela, "alteracoes");
        qobject_cast<TF_HistoricoAlteracoes*>(janela)->B_Sair->Click();
    });

    // A criterion on a caption, and the list it leaves filtered.
    mensagens.clear();
    quandoModal([&] { form->B_Filtro->Click(); }, [&](QWidget* janela) {
        auto* filtro = qobject_cast<TF_FiltroGlobal2*>(janela);
        filtro->DBComboBox1->setCurrentIndex(2);
        emit filtro->DBComboBox1->activated(2);
        filtro->Q_Criterio->FieldByName("OPERADOR").setAsString("CONTENDO");
        filtro->Q_Criterio->FieldByName("VALOR1").setAsString("N");
        salva(janela, "filtro-criterio");
        filtro->B_OK->Click();
    });
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    salva(form, "lista-filtrada", true);
    form->B_LimpaFiltro->Click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The windows the list opens besides the entry form: the three look-ups of the entry
// form, the plate look-up, the filter over the list's fields, the preview.
TEST_P(Telas, Consultas)
{
    abreNoIdioma();
    quandoModal([&] { form->B_Novo->Click(); }, [&](QWidget*) {
        auto* d = detalhe();
        for (TSpeedButton* botao : {d->btnVeiculo, d->btnMotorista, d->btnTransportadora}) {
            quandoModal([&] { botao->Click(); },
                        [&](QWidget* pesquisa) {
                            salva(pesquisa, "pesquisa-" + botao->objectName());
                            F_PesquisaGlobal5->B_Cancela->Click();
                        },
                        d);
        }
        resposta = [](const QString&) { return int(mrNo); };
        d->B_Sair->Click();
    });
    quandoModal([&] { form->btnVeiculo->Click(); }, [&](QWidget* pesquisa) {
        salva(pesquisa, "pesquisa-placa");
        F_PesquisaGlobal5->B_Cancela->Click();
    });
    quandoModal([&] { form->B_Filtro->Click(); }, [&](QWidget* janela) {
        auto* filtro = qobject_cast<TF_FiltroGlobal2*>(janela);
        filtro->Q_Criterio->Append();
        filtro->Q_Criterio->FieldByName("CAMPO").setAsString("id_equipamento_ctl_temperatura");
        filtro->Q_Criterio->FieldByName("OPERADOR").setAsString("MAIOR IGUAL");
        salva(janela, "filtro");
        filtro->B_Cancela->Click();
    });
    quandoModal([&] { form->B_Print->Click(); }, [&](QWidget* janela) {
        salva(janela, "visualizacao");
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The fleet windows over the demo data: the due list, ABC-1234's history, the drift
// per vehicle and per brand, and their printouts as PDF.
TEST_P(Telas, Frota)
{
    abreNoIdioma();
    const auto pdf = [this](const vorel::report::ReportDocument& paginas, const QString& nome) {
        vorel::report::writePdf(paginas, arquivo(nome, ".pdf"));
    };
    quandoModal([&] { form->B_Vencimentos->Click(); }, [&](QWidget* janela) {
        auto* v = qobject_cast<TF_Vencimentos*>(janela);
        salva(janela, "vencimentos", true);
        pdf(v->Listagem()->generate(), "vencimentos");
        quandoModal([&] { v->B_Imprime->Click(); },
                    [&](QWidget* previa) {
                        salva(previa, "vencimentos-visualizacao", true, false);
                        previa->close();
                    },
                    janela);
        v->B_Sair->Click();
    });

    ASSERT_TRUE(form->MainTable->Locate("PLACA", {"ABC-1234"}));
    quandoModal([&] { form->B_Historico->Click(); }, [&](QWidget* janela) {
        auto* h = qobject_cast<TF_HistoricoVeiculo*>(janela);
        salva(janela, "historico", true);
        h->SalvaPng(arquivo("historico-grafico", ".png"));
        pdf(h->Relatorio()->QuickRep.generate(), "historico");
        h->B_Sair->Click();
    });

    quandoModal([&] { form->B_Desvios->Click(); }, [&](QWidget* janela) {
        auto* d = qobject_cast<TF_DesvioSensores*>(janela);
        salva(janela, "desvios-veiculo", true);
        pdf(d->Listagem()->generate(), "desvios-veiculo");
        d->rdgAgrupamento->setItemIndex(1);
        d->rdgAgrupamentoClick(d->rdgAgrupamento);
        salva(janela, "desvios-marca", true);
        pdf(d->Listagem()->generate(), "desvios-marca");
        d->B_Sair->Click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idioma, Telas, testing::Values(LangPortuguese, LangSpanish, LangEnglish),
                         [](const testing::TestParamInfo<int>& i) {
                             return std::string(i.param == LangSpanish ? "Espanhol"
                                                : i.param == LangEnglish ? "Ingles" : "Portugues");
                         });

}  // namespace
