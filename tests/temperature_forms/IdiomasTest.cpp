#include "AfericaoFixture.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "grid/CxGridBandedTableView.h"
#include "ui/DBComboBox.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

// Every text a window shows of its own (titles, captions, buttons, column and band
// titles); what comes from the data (names, codes, the company box) is the data's.
QStringList textosProprios(QWidget* janela)
{
    QStringList textos{janela->windowTitle()};
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->inherits("TDBText") || w->objectName() == "lblNomeEmpresa") continue;
        if (auto* l = qobject_cast<QLabel*>(w)) textos << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) textos << b->text() << b->toolTip();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) textos << g->title();
    }
    if (auto* grade = janela->findChild<TcxGridDBBandedTableView*>()) {
        for (int i = 0; i < grade->BandCount(); ++i) textos << grade->Bands(i).Caption;
        for (int i = 0; i < grade->ColumnCount(); ++i) textos << grade->Columns(i)->Caption();
    }
    textos.removeAll(QString());
    return textos;
}

class Idiomas : public Afericao, public testing::WithParamInterface<int> {};

// A clerk working in Spanish or English meets no Portuguese of the module's own:
// (in Portuguese, the same walk checks Qt's own texts are Portuguese too)
// the list, the entry form and the filter, the texts the statements write, and Qt's
// own dialogs come in the chosen language.
TEST_P(Idiomas, NenhumTextoDoModuloFicaEmPortugues)
{
    idioma = GetParam();
    abre();
    // Words only Portuguese writes: in Spanish a few are shared ("Campo", "Empresa").
    const QRegularExpression portugues(idioma == 3 ? QStringLiteral("[çãõáéíóúâêô]|\\bdo\\b|\\bda\\b")
                                                   : QStringLiteral("Aferi|Placa|Motorista|Transportadora|&Grava|Sair|"
                                                                    "Observações|Critério|Horímetro|Resfriado|Veículo|"
                                                                    "Termômetro|Localiza|Exclui|Altera\\b|ção"));
    QStringList vistos = textosProprios(form);
    quandoModal([&] { form->B_Novo->Click(); }, [&](QWidget*) {
        vistos += textosProprios(detalhe());
        resposta = [](const QString&) { return int(mrNo); };
        detalhe()->B_Sair->Click();
    });
    quandoModal([&] { form->B_Filtro->Click(); }, [&](QWidget* janela) {
        vistos += textosProprios(janela);
        vistos += qobject_cast<TF_FiltroGlobal2*>(janela)->DBComboBox2->Items();
        qobject_cast<TF_FiltroGlobal2*>(janela)->B_Cancela->Click();
    });
    if (idioma != 1) {
        EXPECT_EQ(vistos.filter(portugues), QStringList());
    }
    EXPECT_GT(vistos.size(), 60);

    // What the statement writes, shown in the language.
    TcxGridDBColumn* status = form->grdPrincipal->GetColumnByFieldName("STATUS");
    const char* const reprovado[] = {"", "Reprovado", "Rechazado", "Failed"};
    const char* const congelado[] = {"", "Aprovado Congelado - MI/ME", "Aprobado Congelado - MI/ME", "Approved Frozen - DOM/EXP"};
    EXPECT_EQ(status->displayText("Reprovado"), reprovado[idioma]);
    EXPECT_EQ(status->displayText("Aprovado Congelado - MI/ME"), congelado[idioma]);
    // Qt's own texts (the print and save-as windows) from Debian's catalogues;
    // English is Qt's own.
    const char* const pagina[] = {"", "Configuração da página", "Configuración de página", "Page setup"};
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Page setup"), QString::fromUtf8(pagina[idioma]));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TresIdiomas, Idiomas, testing::Values(1, 2, 3));

}  // namespace
