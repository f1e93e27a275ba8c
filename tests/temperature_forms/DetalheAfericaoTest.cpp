/*
 * Drives the measurement entry form through simulated typing and clicks, then checks what the user
 * sees and what ends up stored. Each test opens the list with `abre`, raises the form with the new
 * or alter button inside `quandoModal`, and works in the second lambda, which also has to close
 * the form. `campo` reads the row being edited, while `valor` asks the server and so tells whether
 * a save went through. Messages and exceptions pile up in `mensagens` and `erros`, so a test that
 * compares a whole list has to know what came before or clear it first.
 */
#include "AfericaoFixture.h"
#include "db/Query.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBMemo.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBText.h"
#include "ui/MessageBox.h"
#include "ui/SpeedButton.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "ui/RadioGroup.h"
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QTest>

namespace {

class Detalhe : public Afericao {
protected:
    // Counts the whole table with no filter, so a test takes the number before it acts and
    // compares afterwards: equal means no row was added, one more means exactly one save. A
    // changed existing row does not show in it.
    int afericoes() const { return valor("select count(*) from vorel_fro.equipamento_ctl_temperatura").toInt(); }
};

// Each bad entry: its message, the focus kept, and in the end nothing saved.
TEST_F(Detalhe, EntradasInvalidasSaoRecusadasENadaEGravado)
{
    abre();
    const int antes = afericoes();
    // `edit` is a pointer to member, so the table can be built before the form is opened;
    // `d->*caso.edit` picks the real edit once `d` is known.
    struct Caso {
        const char* descricao;
        TDBEdit* TF_AfericaoTemperaturaVeicularDetalhe::*edit;
        const char* texto;
        const char* mensagem;  // a message box; null: the conversion error through the hook
    };
    // Only "abc" has a null message, and the conversion text expected for it is written out in the
    // loop, quoting "abc". Another null row would need a text of its own there. The carrier
    // refuses -7 as unknown on leaving the edit, whereas a negative vehicle code passes that point
    // silently.
    const Caso casos[] = {
        {"letters in a number", &TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculo, "abc", nullptr},
        {"unknown vehicle", &TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamento, "99999",
         "ATENÇÃO: Equipamento não cadastrado ou já baixado!"},
        {"unknown driver", &TF_AfericaoTemperaturaVeicularDetalhe::edtMotorista, "99999",
         "ATENÇÃO: Funcionário não cadastrado, por favor verifique!"},
        {"unknown carrier", &TF_AfericaoTemperaturaVeicularDetalhe::edtTransp, "-7",
         "ATENÇÃO: Transportadora não cadastrada, por favor verifique!"},
    };
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.descricao);
            // The lists are compared whole below, and the save click of the previous case may have
            // added to them, so both start empty for each entry.
            erros.clear();
            mensagens.clear();
            TDBEdit* edit = d->*caso.edit;
            digita(edit, caso.texto);
            // Leaving the edit is what sets off the check. A refused entry pulls the focus back,
            // which is why the focus is looked at after the message.
            d->edtTemp->setFocus(Qt::OtherFocusReason);
            if (caso.mensagem)
                EXPECT_EQ(mensagens, QStringList{caso.mensagem});
            else
                EXPECT_EQ(erros, QStringList{"\"abc\" não é um número. Digite só algarismos, com sinal e vírgula "
                                             "se preciso (por exemplo -18,5)."});
            EXPECT_TRUE(edit->hasFocus());
            // The driver differs from the other edits in this table: its code is emptied in the
            // row although the focus stays in the edit.
            if (edit == d->edtMotorista)
                EXPECT_TRUE(campo("CODIGO_MOTORISTA").isNull()) << "the failed driver code is cleared";
            // Saving from the offending edit stops too.
            QTest::mouseClick(d->B_Grava, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            // An empty edit can be left without complaint, so the next case starts from a free
            // focus rather than from an entry still being refused.
            apaga(edit);
            d->edtTemp->setFocus(Qt::OtherFocusReason);
        }
        // February has no 31st, so the text has the right shape but no date behind it. Exactly one
        // error is expected through the hook; its wording is not compared.
        erros.clear();
        digita(d->edtData, "31/02/2025");
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(erros.size(), 1) << "an impossible date";
        EXPECT_TRUE(d->edtData->hasFocus());
        // With the bad date gone, leaving meets only the question about saving the changed row,
        // and the answer No discards it.
        apaga(d->edtData);
        resposta = [](const QString&) { return int(mrNo); };  // "Dados alterados. Deseja gravar o registro?"
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    // Three separate results: the form closed, no row reached the server, and no change is left
    // waiting in the list's dataset for a later save to carry along.
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_EQ(afericoes(), antes);
    EXPECT_FALSE(form->MainTable->UpdatesPending());
}

// The driver: a valid code locks its name; no code frees it; the row's temperature
// decides the three per-range texts, an empty one hides them.
TEST_F(Detalhe, MotoristaEResultadoAcompanhamODigitado)
{
    abre();
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        // A hand-typed name goes in first, so the check after the code shows that a valid driver
        // code overwrites it with the registered name.
        digita(d->edtNomeMotorista, "Fulano Avulso");
        digita(d->edtMotorista, "2");
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(campo("NOME_MOTORISTA").toString(), "José D'Ávila");
        EXPECT_TRUE(d->edtNomeMotorista->isReadOnly());
        // Removing the code only unlocks the name; the text that the code brought stays in place
        // for the user to edit.
        apaga(d->edtMotorista);
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(campo("NOME_MOTORISTA").toString(), "José D'Ávila");
        EXPECT_FALSE(d->edtNomeMotorista->isReadOnly());

        // 7 is the upper end of the chilled range 0 to 7 and the bound counts as inside, so that
        // label is green. The same 7 lies above the frozen range, so the other label is red.
        digita(d->edtTempVeiculo, "7");  // on the bound
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(campo("STATUS_RESFRIADO").toString(), "Aprovado");
        EXPECT_EQ(d->txtResfriadoMI->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        EXPECT_EQ(d->txtCongeladoME->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Without a temperature there is nothing to judge, so the labels have to disappear rather
        // than keep the last verdict or show a failure.
        apaga(d->edtTempVeiculo);
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(d->txtResfriadoMI->isVisible());
        EXPECT_FALSE(d->txtCongeladoME->isVisible());
        resposta = [](const QString&) { return int(mrNo); };
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The verdict and the deviation beside it follow each keystroke of the vehicle
// temperature, before the edit is left; they never disagree.
TEST_F(Detalhe, VereditoEVariacaoSeguemATemperaturaDigitada)
{
    abre();
    // One typed temperature with the verdict and range text expected for two loads. An approved
    // load shows no deviation, but its text still ends in the two spaces that stand before one.
    struct Passo {
        const char* digitado;
        const char* resfriado;  // chilled 0..7
        const char* faixaResfriado;
        const char* congeladoMi;  // frozen -18..-12
        const char* faixaCongeladoMi;
    };
    // For the chilled load the deviation is the typed value minus the nearer bound: 7,3 - 7 = 0,3
    // and -16,5 - 0 = -16,5. For the frozen load it is the bound minus the typed value: -12 - 3,5
    // = -15,5 and -12 - 7,3 = -19,3. Keep these signs in mind when adding a step.
    const Passo passos[] = {
        {"3,5", "Aprovado", "Temperatura esperada de 0 à 7 Cº  ", "Reprovado",
         "Temperatura esperada de -18 à -12 Cº  Variação: -15,5 Cº"},
        {"-16,5", "Reprovado", "Temperatura esperada de 0 à 7 Cº  Variação: -16,5 Cº", "Aprovado",
         "Temperatura esperada de -18 à -12 Cº  "},
        {"7,3", "Reprovado", "Temperatura esperada de 0 à 7 Cº  Variação: 0,3 Cº", "Reprovado",
         "Temperatura esperada de -18 à -12 Cº  Variação: -19,3 Cº"},
    };
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        // The focus is set once and stays here through all the steps, so the labels can only have
        // been updated by the keystrokes, not by leaving the edit.
        d->edtTempVeiculo->setFocus(Qt::OtherFocusReason);
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.digitado);
            // The text of the previous step has to go first, or the new digits would be added to
            // it.
            d->edtTempVeiculo->selectAll();
            QTest::keyClick(d->edtTempVeiculo, Qt::Key_Delete);
            QTest::keyClicks(d->edtTempVeiculo, p.digitado);
            ASSERT_TRUE(d->edtTempVeiculo->hasFocus()) << "still typing";
            EXPECT_EQ(d->txtResfriadoMI->text(), p.resfriado);
            EXPECT_EQ(d->DBText1->text(), p.faixaResfriado);
            EXPECT_EQ(d->txtCongeladoMI->text(), p.congeladoMi);
            EXPECT_EQ(d->DBText2->text(), p.faixaCongeladoMi);
            // The colour is derived from the expected verdict, so text and colour are held to the
            // same result: green for "Aprovado", red for anything else.
            EXPECT_EQ(d->txtResfriadoMI->palette().color(QPalette::WindowText),
                      QString(p.resfriado) == "Aprovado" ? QColor(0, 128, 0) : QColor(255, 0, 0));
        }
        // The last step leaves "7,3" in the edit, three characters, so three backspaces empty it.
        // A longer last step would need more of them.
        QTest::keyClick(d->edtTempVeiculo, Qt::Key_Backspace);
        QTest::keyClick(d->edtTempVeiculo, Qt::Key_Backspace);
        QTest::keyClick(d->edtTempVeiculo, Qt::Key_Backspace);
        EXPECT_FALSE(d->txtResfriadoMI->isVisible()) << "nothing typed, no verdict";
        resposta = [](const QString&) { return int(mrNo); };
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Temperatures no vehicle shows, and text that is no number, are refused with a
// message and never saved; every digit typed is kept; dates may be typed without
// slashes.
TEST_F(Detalhe, TemperaturasImplausiveisEArredondadasSaoRecusadas)
{
    abre();
    const int antes = afericoes();
    const QDate ontem = QDate::currentDate().addDays(-1);
    // `mensagem` is only the beginning of the expected text, since the conversion error goes on
    // with advice on how to type a number.
    struct Caso {
        TDBEdit* TF_AfericaoTemperaturaVeicularDetalhe::*edit;
        const char* texto;
        const char* mensagem;  // start of the message box or of the conversion error
    };
    // The accepted range is -100 to 100 with both ends included: "-100,5" falls just outside,
    // while "-100" is saved at the end of the test. The very long values must still get the range
    // message, not a conversion error; only "3,5x" is refused as not being a number.
    const Caso casos[] = {
        {&TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculo, "99999999999",
         "ATENÇÃO: Temperatura do veículo fora da faixa aceita, de -100 a 100 Cº."},
        {&TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculo, "-100,5",
         "ATENÇÃO: Temperatura do veículo fora da faixa aceita, de -100 a 100 Cº."},
        {&TF_AfericaoTemperaturaVeicularDetalhe::edtTempTermometro, "-999999999999999999999,99",
         "ATENÇÃO: Temperatura do termômetro fora da faixa aceita, de -100 a 100 Cº."},
        {&TF_AfericaoTemperaturaVeicularDetalhe::edtTempTermometro, "3,5x",
         "\"3,5x\" não é um número."},
        {&TF_AfericaoTemperaturaVeicularDetalhe::edtTempTermometro, "150",
         "ATENÇÃO: Temperatura do termômetro fora da faixa aceita, de -100 a 100 Cº."},
    };
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        // Eight digits without slashes, for example 01022025. Leaving the edit puts the date in
        // the row and rewrites the text as 01/02/2025.
        digita(d->edtData, ontem.toString("ddMMyyyy"));
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(campo("DATA_CONFERENCIA").toDate(), ontem);
        EXPECT_EQ(d->edtData->text(), ontem.toString("dd/MM/yyyy"));
        digita(d->edtEquipamento, "4");  // another company's vehicle: its latest check is nobody's fixture
        // A save needs both a vehicle and a carrier, so they are filled in before the loop; what
        // then holds a save back is the temperature alone.
        digita(d->edtTransp, "1");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            erros.clear();
            mensagens.clear();
            TDBEdit* edit = d->*c.edit;
            digita(edit, c.texto);
            d->edtTemp->setFocus(Qt::OtherFocusReason);
            // A range refusal arrives as a message box and a conversion error through the hook.
            // Joining the lists lets one check serve both, and the refusal has to be the first
            // thing said.
            const QString dito = (mensagens + erros).join('|');
            EXPECT_TRUE(dito.startsWith(QString::fromUtf8(c.mensagem))) << dito.toStdString();
            EXPECT_TRUE(edit->hasFocus());
            QTest::mouseClick(d->B_Grava, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible()) << "not saved";
            apaga(edit);
        }
        digita(d->edtTempVeiculo, "-100");  // the bounds themselves are accepted
        digita(d->edtTempTermometro, "3,12345678901234567");  // every digit is kept
        // Emptied so that, if the last save is refused, the failure text shows only what that save
        // said.
        mensagens.clear();
        erros.clear();
        QTest::mouseClick(d->B_Grava, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible()) << (mensagens + erros).join('|').toStdString();
    });
    // The loop clicked save once for every bad value, so a single new row also proves that none of
    // those clicks stored anything.
    EXPECT_EQ(afericoes(), antes + 1);
    // The row is found by its exact decimal. The value has 18 significant digits, more than a
    // double reliably keeps, so a rounded one would match no row and the aggregate would be null
    // instead of the expected text. Were several rows to match, they would all be listed and the
    // comparison would fail too.
    EXPECT_EQ(valor("select string_agg(concat_ws('|', temperatura_veiculo, temperatura_termometro, data_conferencia), ' ') "
                    "from vorel_fro.equipamento_ctl_temperatura where temperatura_termometro = 3.12345678901234567")
                  .toString(),
              "-100|3.12345678901234567|" + ontem.toString(Qt::ISODate));
}

// A measurement saved with a driver who has left since: opening, passing
// through the driver's code and saving keep the driver as saved; a code the
// user gives is still checked.
TEST_F(Detalhe, MotoristaGuardadoFicaComoFoiGuardado)
{
    // Employee 9 is dismissed in the demo data.
    ASSERT_EQ(valor("select count(*) from vorel_rh.v_funcionario_ativo where codigo_funcionario = 9").toInt(), 0);
    // Stored directly on the server, because the form refuses a dismissed employee as a new
    // driver. It is done before `abre`, so the list already finds the row when it opens. 'Nome
    // Guardado' serves as a marker: a name fetched again for code 9 would replace it and show.
    server().exec("insert into vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, "
                  "codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista, "
                  "nome_motorista, temperatura_veiculo) values (990101, 1, 2, 1, current_date, 1, 9, 'Nome Guardado', 4)");
    abre();
    // The wider choice brings the inserted row into the list. `Locate` then makes it the current
    // row, which is the one the alter button opens.
    form->rdgAfericoes->findChildren<QAbstractButton*>().value(0)->click();  // "Todas"
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {990101}));
    QStringList vistos;
    quandoModal([&] { clica(form->B_Altera); }, [&](QWidget*) {
        auto* d = detalhe();
        vistos << d->edtMotorista->text() << d->edtNomeMotorista->text();
        EXPECT_TRUE(d->edtNomeMotorista->isReadOnly());
        // Taken as a new code, 9 would fail the check for active employees. It equals the code
        // already saved in the row, so it has to pass without a message.
        digita(d->edtMotorista, "9");  // the same code again
        // Typing here also moves the focus out of the driver edit, which sets off the check of the
        // repeated code before the texts are read again.
        digita(d->edtTempVeiculo, "5");
        vistos << d->edtMotorista->text() << d->edtNomeMotorista->text();
        clica(d->B_Grava);
    });
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(vistos, (QStringList{"9", "Nome Guardado", "9", "Nome Guardado"}));
    EXPECT_EQ(valor("select concat_ws('|', codigo_motorista, nome_motorista, temperatura_veiculo) from "
                    "vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = 990101").toString(),
              "9|Nome Guardado|5");

    // Another dismissed employee typed in: refused.
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {990101}));
    quandoModal([&] { clica(form->B_Altera); }, [&](QWidget*) {
        auto* d = detalhe();
        // 18 is not the saved 9, so the full check applies: the code is refused, emptied in the
        // row, and the focus returns to the edit.
        digita(d->edtMotorista, "18");
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(d->edtMotorista->hasFocus());
        EXPECT_TRUE(campo("CODIGO_MOTORISTA").isNull());
        resposta = [](const QString&) { return int(mrNo); };
        clica(d->B_Sair);
    });
    // The list was still empty after the first round, so it now holds just the refusal and then
    // the question asked on leaving, in that order.
    EXPECT_EQ(mensagens, (QStringList{"ATENÇÃO: Funcionário não cadastrado, por favor verifique!",
                                      "Dados alterados. Deseja gravar o registro?"}));
}

// Without a vehicle or a carrier nothing is stored: the form says which is
// missing and keeps the focus there; with both the measurement is saved.
TEST_F(Detalhe, SemVeiculoOuTransportadoraNadaEGravado)
{
    abre();
    const int antes = afericoes();
    struct Caso {
        const char* veiculo;
        const char* transportadora;
        TDBEdit* TF_AfericaoTemperaturaVeicularDetalhe::*edit;
        const char* mensagem;
    };
    // "-5" counts as no vehicle at all. Leaving the edit raises no message for it, so it is the
    // save that refuses, in the same words as for an empty edit.
    const Caso casos[] = {
        {"", "1", &TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamento,
         "ATENÇÃO: Equipamento não informado, por favor verifique!"},
        {"-5", "1", &TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamento,
         "ATENÇÃO: Equipamento não informado, por favor verifique!"},
        {"2", "", &TF_AfericaoTemperaturaVeicularDetalhe::edtTransp,
         "ATENÇÃO: Transportadora não informada, por favor verifique!"},
    };
    QVariant id;
    quandoModal([&] { clica(form->B_Novo); }, [&](QWidget*) {
        auto* d = detalhe();
        // The new row has its key before it is saved. It is read while the form is open, and the
        // query at the end uses it to find exactly this measurement.
        id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA");
        digita(d->edtData, "15/03/2025");
        digita(d->edtTempVeiculo, "4");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            mensagens.clear();
            // An empty text means the edit must be erased, since the form stays open between the
            // cases. Without that, the third case would still hold the carrier 1 typed for the
            // second and would be saved.
            for (auto [edit, texto] : {std::pair{d->edtEquipamento, c.veiculo}, std::pair{d->edtTransp, c.transportadora}})
                *texto ? digita(edit, texto) : apaga(edit);
            // Typing in another edit last takes the focus away from both codes, so finding it in
            // `c.edit` afterwards proves that the refused save moved it there.
            digita(d->edtTempTermometro, "4");
            clica(d->B_Grava);
            EXPECT_EQ(mensagens, QStringList{c.mensagem});
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE((d->*c.edit)->hasFocus());
        }
        EXPECT_EQ(afericoes(), antes);
        // The form that refused three saves is completed in place and saved, so a refusal must
        // leave the row open for editing and the date and temperature typed earlier intact.
        digita(d->edtEquipamento, "2");
        digita(d->edtTransp, "1");
        clica(d->B_Grava);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(afericoes(), antes + 1);
    EXPECT_EQ(valor("select concat_ws('|', codigo_equipamento, sequencial_transportadora) from "
                    "vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = " + id.toString())
                  .toString(),
              "2|1");
}

// F3 in a code edit: its look-up, or nothing when the look-up button is disabled.
bool abrePesquisaComF3(TDBEdit* edit)
{
    bool abriu = false;
    QObject vivo;  // the check dies with this call, fired or not
    // Armed before the key press, because a modal look-up keeps the test inside that call until it
    // is closed. The timer fires while the look-up is up, records that it opened and cancels it.
    QTimer::singleShot(300, &vivo, [&] {
        if (!F_PesquisaGlobal5->isVisible()) return;
        abriu = true;
        F_PesquisaGlobal5->B_Cancela->Click();
    });
    // Serves to bring the focus here with no text to type, so that F3 reaches this edit.
    digita(edit, QString());
    QTest::keyClick(edit, Qt::Key_F3);
    // Waits 100 ms past the 300 ms of the timer. When F3 opens nothing, the check has then really
    // run before `vivo` goes, and false means that no look-up was showing.
    QTest::qWait(400);
    return abriu;
}

// A user who may only look: the record shows read-only (caption, every field
// locked and grey, typing changes nothing); only the driver look-up opens, and a
// cancelled look-up changes nothing.
TEST_F(Detalhe, QuemSoConsultaAbreSoAPesquisaDeMotorista)
{
    abre("vorel_consulta");
    // A row whose vehicle passes its check (some demo vehicles are written off since).
    const int valido = valor("select min(e.codigo_equipamento) from vorel_fro.equipamento e "
                             "join vorel_fro.proprietario p using (codigo_proprietario) where e.data_baixa is null "
                             "and e.codigo_equipamento in (select codigo_equipamento from vorel_fro.equipamento_ctl_temperatura "
                             "where codigo_empresa = 1 and sequencial_transportadora is not null)").toInt();
    clica(form->rdgAfericoes->findChildren<QAbstractButton*>().value(0));
    ASSERT_TRUE(form->MainTable->Locate("CODIGO_EQUIPAMENTO", {valido}));
    // Kept from before the form opens, to be compared once the cancelled look-up and the typing
    // are over.
    const QVariant motorista = campo("CODIGO_MOTORISTA"), equipamento = campo("CODIGO_EQUIPAMENTO");
    QStringList abertas;
    const QString temperatura = form->MainTable->FieldByName("TEMPERATURA_VEICULO").AsString();
    quandoModal([&] { QTest::mouseClick(form->B_Altera, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        EXPECT_EQ(d->windowTitle(), "Aferição Temperatura Veicular - Detalhe - Somente leitura");
        // The list type is spelled out because a bare braced list is deduced only when all its
        // elements have one type; here they are taken through their common base, QLineEdit.
        for (QLineEdit* edit : std::initializer_list<QLineEdit*>{d->edtData, d->edtEquipamento, d->edtMotorista,
                                                                 d->edtNomeMotorista, d->edtTransp, d->edtTemp,
                                                                 d->edtHorimetro, d->edtTempVeiculo, d->edtTempTermometro}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            EXPECT_TRUE(edit->isReadOnly());
            EXPECT_EQ(edit->palette().color(QPalette::Base), d->palette().color(QPalette::Button));
        }
        EXPECT_FALSE(d->cxDBRadioGroup1->isEnabled());
        EXPECT_TRUE(d->DBMemo1->isReadOnly());
        d->edtTempVeiculo->setFocus(Qt::OtherFocusReason);
        // The cursor goes to the end first, so an accepted "5" would lengthen the number and could
        // not be missed by replacing an equal digit.
        QTest::keyClick(d->edtTempVeiculo, Qt::Key_End);
        QTest::keyClicks(d->edtTempVeiculo, "5");
        EXPECT_EQ(d->edtTempVeiculo->text(), temperatura) << "typing changes nothing";
        // All three edits are tried, and only those whose look-up opened are noted, so the one
        // name expected below also says that vehicle and carrier stayed shut.
        for (TDBEdit* edit : {d->edtEquipamento, d->edtTransp, d->edtMotorista})
            if (abrePesquisaComF3(edit)) abertas << edit->objectName();
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(abertas, QStringList{"edtMotorista"}) << mensagens.join('\n').toStdString();
    // The read-only mark belongs to that one showing; after closing, the form has its plain title
    // again.
    EXPECT_EQ(detalhe()->windowTitle(), "Aferição Temperatura Veicular - Detalhe");
    EXPECT_EQ(campo("CODIGO_MOTORISTA"), motorista);
    EXPECT_EQ(campo("CODIGO_EQUIPAMENTO"), equipamento);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Vehicle code 0 or negative: no message, no description; a cancelled
// vehicle look-up leaves the row as it was.
TEST_F(Detalhe, VeiculoZeroOuNegativoSoLimpaADescricao)
{
    abre();
    quandoModal([&] { QTest::mouseClick(form->B_Novo, Qt::LeftButton); }, [&](QWidget*) {
        auto* d = detalhe();
        // "2" comes first to fill the description, so that "0" has something to clear; "-5" must
        // then leave it empty. The check expects a null description for every code but "2".
        for (const char* codigo : {"2", "0", "-5"}) {
            digita(d->edtEquipamento, codigo);
            d->edtTemp->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(campo("DESCRICAO_EQUIPAMENTO").isNull(), QString(codigo) != "2") << codigo;
        }
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
        // A valid code is put back first, so the cancelled look-up has a value it could have
        // damaged.
        digita(d->edtEquipamento, "2");
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(abrePesquisaComF3(d->edtEquipamento));
        EXPECT_EQ(campo("CODIGO_EQUIPAMENTO").toInt(), 2);
        resposta = [](const QString&) { return int(mrNo); };
        QTest::mouseClick(d->B_Sair, Qt::LeftButton);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

}  // namespace
