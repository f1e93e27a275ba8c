/*
 * Works the temperature list as its users do, by searching, adding, changing, sorting, filtering,
 * printing and deleting, and compares the screen with what the server holds. The usual path is
 * abre, then quandoModal, which performs an action that opens a window and runs a callback inside
 * it, then checks on erros, mensagens, the list's rows and a direct query through valor. Keys and
 * verdicts seen inside a window are kept in local variables, because they are compared after it
 * closes. Tests that need special rows insert them through server() before the search that has to
 * find them.
 */
#include "AfericaoFixture.h"
#include "db/Query.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/CxGridHeader.h"
#include "modules/temperature/RelatorioAfericao.h"
#include "reports/U_Preview.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBText.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The expected size of the list as it opens. The inner max looks at the vehicle's measurements in
// all companies, so a vehicle whose newest one belongs to another company, or has no carrier,
// counts for nothing here; its older rows don't step in.
const char* const kUltimasDaEmpresa1 = R"SQL(
select count(*) from vorel_fro.equipamento_ctl_temperatura c
 where c.codigo_empresa = 1 and c.sequencial_transportadora is not null
   and c.id_equipamento_ctl_temperatura = (select max(id_equipamento_ctl_temperatura)
         from vorel_fro.equipamento_ctl_temperatura m where m.codigo_equipamento = c.codigo_equipamento))SQL";

// Goes through the rows by index instead of First and Next, so checks on the current row still
// hold afterwards. It sees the rows read so far: during a read in packets the result is shorter
// than the full list. An empty query gives an empty list.
QStringList valores(TQuery* q, const QString& campo)
{
    QStringList textos;
    const int indice = q->FieldByName(campo).Index();
    for (int row = 0; row < q->RecordCount(); ++row) textos << q->valueAt(row, indice).toString();
    return textos;
}

class Lista : public Afericao {};

// One user's day: open, search, new, change, sort, print, delete, other company.
TEST_F(Lista, UmDiaDeTrabalho)
{
    abre();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(form->Caption(), "Aferição Temperatura Veicular");
    EXPECT_EQ(form->lblPlaca->Caption(), "<Todos>");
    // Index 1 lists the latest measurement of each vehicle and index 0 lists them all, as the
    // counts below show.
    EXPECT_EQ(form->rdgAfericoes->ItemIndex(), 1);
    EXPECT_EQ(form->cbEmpresas->KeyValue().toInt(), 1);
    EXPECT_EQ(form->MainTable->RecordCount(), valor(kUltimasDaEmpresa1).toInt());
    // removeDuplicates returns how many entries it took out, so n rows of a single company give n
    // - 1: five rows holding "1" lose four. An empty list would give 0 against -1, so this also
    // fails when nothing was listed. The same check comes back further down.
    EXPECT_EQ(valores(form->MainTable, "CODIGO_EMPRESA").removeDuplicates(), form->MainTable->RecordCount() - 1);

    // Search by plate, in both scopes.
    digita(form->edtPlaca, "ABC-1234");
    clica(form->B_Localiza);
    EXPECT_FALSE(form->lblPlaca->Caption().isEmpty());
    EXPECT_NE(form->lblPlaca->Caption(), "<Todos>");
    EXPECT_EQ(valores(form->MainTable, "PLACA"), QStringList{"ABC-1234"}) << "its latest measurement";
    // The button itself is clicked, not the index set, because the click has to run the search:
    // the count below changes without B_Localiza.
    qobject_cast<QAbstractButton*>(form->rdgAfericoes->findChildren<QAbstractButton*>().value(0))->click();
    EXPECT_EQ(form->rdgAfericoes->ItemIndex(), 0);
    EXPECT_EQ(form->MainTable->RecordCount(),
              valor("select count(*) from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1 "
                    "and codigo_equipamento = 1 and sequencial_transportadora is not null").toInt());
    for (const QString& p : valores(form->MainTable, "PLACA")) EXPECT_EQ(p, "ABC-1234");

    // Unknown plates, quotes included: the message, the focus back, no search.
    const int antes = form->MainTable->RecordCount();
    // The second value holds quotes that would break a statement built by pasting text. The third
    // is an existing plate with a leading space, which must not be trimmed into a match.
    for (const QString& placa : {QString("ZZZ-9999"), QString("D'A-1'"), QString(" ABC-1234")}) {
        mensagens.clear();
        digita(form->edtPlaca, placa);
        clica(form->B_Localiza);
        EXPECT_EQ(mensagens, QStringList{"Placa informada não encontrada! Por favor, verifique!"}) << placa.toStdString();
        EXPECT_TRUE(form->edtPlaca->hasFocus());
        EXPECT_EQ(form->MainTable->RecordCount(), antes);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    form->edtPlaca->clear();
    // Taking the focus to the grid makes the emptied field lose it, and the label is checked
    // before any search runs.
    form->grdPrincipal->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(form->lblPlaca->Caption(), "< Todas >");
    clica(form->B_Localiza);
    // The scope is still index 0 from the click above, so this is every measurement of company 1
    // that has a carrier. The counts after the insertion and the sort build on it.
    const int todas = form->MainTable->RecordCount();
    EXPECT_EQ(todas, valor("select count(*) from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 1 "
                           "and sequencial_transportadora is not null").toInt());

    // A new measurement through the entry form, with look-ups and checks.
    QVariant id;
    QStringList coresPorFaixa;
    quandoModal([&] { clica(form->B_Novo); }, [&](QWidget*) {
        auto* d = detalhe();
        // The key is already there while the form is open, before anything is saved. It is kept
        // because the later checks find the row by it.
        id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA");
        EXPECT_EQ(campo("CODIGO_EMPRESA").toInt(), 1);
        EXPECT_EQ(campo("TIPO_EQUIPAMENTO").toInt(), 1);
        EXPECT_FALSE(campo("DATA_HORA_FINALIZACAO").isNull());
        EXPECT_EQ(campo("DESCRICAO_TEMP_RESFRIADO").toString(), "Temperatura esperada de 0 à 7 Cº");
        EXPECT_EQ(campo("DESCRICAO_TEMP_CONGELADO_MI").toString(), "Temperatura esperada de -18 à -12 Cº");
        // No temperature has been typed yet, so there is no verdict to show; the same label must
        // be visible once both readings are in.
        EXPECT_FALSE(d->txtResfriadoMI->isVisible());
        EXPECT_FALSE(d->edtNomeMotorista->isReadOnly());
        digita(d->edtData, "15/03/2025");
        d->edtEquipamento->setFocus(Qt::OtherFocusReason);
        escolheNaPesquisa([&] { QTest::keyClick(d->edtEquipamento, Qt::Key_F3); }, 2);  // vehicle 2 (BRA2E19)
        EXPECT_EQ(campo("CODIGO_EQUIPAMENTO").toInt(), 2);
        EXPECT_FALSE(campo("DESCRICAO_EQUIPAMENTO").toString().isEmpty());
        // What a code brings in is checked only after the next field has been typed into: the
        // driver's name after the carrier, and the carrier's name after the vehicle temperature.
        digita(d->edtMotorista, "1");
        digita(d->edtTransp, "1");
        EXPECT_EQ(campo("NOME_MOTORISTA").toString(), "JOÃO DA SILVA");
        EXPECT_TRUE(d->edtNomeMotorista->isReadOnly());
        digita(d->edtTempVeiculo, "3,5");
        EXPECT_EQ(campo("RAZAO_TRANSPORTADORA").toString(), "Transportes D'Ávila Ltda");
        digita(d->edtTempTermometro, "3");
        // First of two rounds of colours. 3,5 and 3 lie in the chilled range of 0 to 7, so the
        // first label is green and the two frozen ones are red.
        for (TDBText* t : {d->txtResfriadoMI, d->txtCongeladoMI, d->txtCongeladoME})
            coresPorFaixa << t->palette().color(QPalette::WindowText).name();
        EXPECT_TRUE(d->txtResfriadoMI->isVisible());
        // Second round: -15 and -14,5 fall outside 0 to 7 but inside -18 to -12, so the colours
        // turn round. Together the rounds give the six entries compared after the window closes.
        digita(d->edtTempVeiculo, "-15");
        digita(d->edtTempTermometro, "-14,5");
        for (TDBText* t : {d->txtResfriadoMI, d->txtCongeladoMI, d->txtCongeladoME})
            coresPorFaixa << t->palette().color(QPalette::WindowText).name();
        EXPECT_EQ(campo("STATUS_CONGELADO_ME").toString(), "Aprovado");
        clica(d->B_Grava);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(coresPorFaixa, (QStringList{"#008000", "#ff0000", "#ff0000", "#ff0000", "#008000", "#008000"}));
    const QString onde = " from vorel_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = "
        + id.toString();
    // The stored row is read back as one string, with the decimal point of the server and not the
    // typed comma. concat_ws leaves nulls out, so a field that was not saved would shorten the
    // string and fail the comparison.
    EXPECT_EQ(valor("select concat_ws('|', codigo_empresa, codigo_equipamento, tipo_equipamento, data_conferencia, "
                    "sequencial_transportadora, codigo_motorista, nome_motorista, temperatura_veiculo, "
                    "temperatura_termometro)" + onde).toString(),
              QStringLiteral("1|2|1|2025-03-15|1|1|JOÃO DA SILVA|-15|-14.5"));
    // All measurements are being listed, so the new one adds exactly one row, even though vehicle
    // 2 may have others.
    EXPECT_EQ(form->MainTable->RecordCount(), todas + 1);
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {id}));
    EXPECT_EQ(campo("STATUS").toString(), "Aprovado Congelado - MI/ME");
    EXPECT_EQ(campo("ICONE_RESULTADO").toInt(), 2);

    // Changing it: the list is read again and the cursor comes back to it.
    form->MainTable->First();
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {id}));
    quandoModal([&] { clica(form->B_Altera); }, [&](QWidget*) {
        // Only the vehicle temperature is changed; the thermometer reading stays at -14,5. The
        // status checked below turns to chilled, which shows that it follows the vehicle
        // temperature.
        digita(detalhe()->edtTempVeiculo, "5");
        clica(detalhe()->B_Grava);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("select temperatura_veiculo" + onde).toString(), "5");
    // Saving reads the list again, which would leave the cursor elsewhere if the form did not
    // return to the record.
    EXPECT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA"), id);
    EXPECT_EQ(campo("STATUS").toString(), "Aprovado Resfriado - MI");

    // Sorting: a plate cell is focused, then its title clicked; ascending, then descending.
    auto* grade = form->grdPrincipal;
    const QModelIndex celulaPlaca = grade->model()->index(0, grade->GetColumnByFieldName("PLACA")->Index());
    // The click below goes to the centre of the cell's rectangle, which lies outside the viewport
    // when the column is scrolled away.
    grade->scrollTo(celulaPlaca);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celulaPlaca).center());
    for (const bool crescente : {true, false}) {
        // The signal is raised directly, without a mouse. The same title twice in a row must turn
        // the order round, which is why ascending comes first.
        emit grade->horizontalHeader()->sectionClicked(celulaPlaca.column());
        ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        const QStringList ordenadas = valores(form->MainTable, "PLACA");
        // Sorting must neither lose nor repeat rows: the earlier total plus the new measurement.
        EXPECT_EQ(ordenadas.size(), todas + 1);
        // The server's collation decides the order; it is compared with the server's own.
        const QString ordem = crescente ? "asc" : "desc";
        EXPECT_EQ(ordenadas.first(), valor("select e.numero_placa from vorel_fro.equipamento_ctl_temperatura c "
                                           "join vorel_fro.equipamento e using (codigo_equipamento) "
                                           "where c.codigo_empresa = 1 and c.sequencial_transportadora is not null "
                                           "order by 1 " + ordem + " limit 1").toString()) << ordem.toStdString();
    }

    // The certificate of the current row, to PDF.
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {id}));
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("afericao.pdf");
    quandoModal([&] { clica(form->B_Print); }, [&](QWidget* janela) {
        // The report is written while the preview is still open; the preview's own exit button
        // then ends the modal call.
        form->Relatorio->ppRelatorio.writePdf(pdf);
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    QProcess texto;
    // The final "-" sends the text to standard output, and -layout keeps words of one printed line
    // together. The tool has to be installed where the tests run: if it can't start, the wait
    // below returns false and the test stops.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000)) << "pdftotext";
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    // The temperature saved as 5 is expected in print as "5,0 Cº", with one decimal and a comma.
    for (const char* esperado : {"Aferição Temperatura Veicular", "5,0 Cº", "Congelado Mercado Interno",
                                 "JOÃO DA SILVA", "Transportes D'Ávila Ltda"})
        EXPECT_TRUE(conteudo.contains(QString::fromUtf8(esperado))) << esperado;

    // Deleting it after the question; the row leaves the list.
    mensagens.clear();
    // Counted just before the deletion, since the check is that exactly one row goes.
    const int linhas = form->MainTable->RecordCount();
    clica(form->B_Exclui);
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The question is answered by the fixture, and its standing answer lets the deletion go on, as
    // the next two checks confirm.
    EXPECT_EQ(mensagens, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(valor("select count(*)" + onde).toInt(), 0);
    EXPECT_EQ(form->MainTable->RecordCount(), linhas - 1);

    // Another company: nothing changes until the search.
    const int indiceEmpresa2 = form->cbEmpresas->findData(2);
    ASSERT_GE(indiceEmpresa2, 0);
    form->cbEmpresas->setKeyValue(2);
    // Picking a company only changes the box. The list keeps the rows of company 1 until
    // B_Localiza is pressed.
    EXPECT_EQ(form->MainTable->RecordCount(), linhas - 1);
    clica(form->B_Localiza);
    EXPECT_GT(form->MainTable->RecordCount(), 0);
    EXPECT_EQ(valores(form->MainTable, "CODIGO_EMPRESA").removeDuplicates(), form->MainTable->RecordCount() - 1);
    EXPECT_EQ(form->MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 2);

    // A filter on the plate of the first row; the next search keeps it.
    const QString placaFiltrada = campo("PLACA").toString();
    quandoModal([&] { clica(form->B_Filtro); }, [&](QWidget* modal) {
        auto* dialogo = qobject_cast<TF_FiltroGlobal2*>(modal);
        ASSERT_NE(dialogo, nullptr);
        // The dialog keeps its criteria as rows of a query, one row with field, operator and value
        // per criterion. The row is posted before OK is pressed so that it is complete when the
        // dialog reads it.
        TQuery* criterio = dialogo->Q_Criterio;
        criterio->Append();
        criterio->FieldByName("campo").setAsString("placa");
        criterio->FieldByName("operador").setAsString("IGUAL");
        criterio->FieldByName("valor1").setAsString(placaFiltrada);
        criterio->Post();
        clica(dialogo->B_OK);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Repeats by hand what the list should now combine: the company picked, the scope of all
    // measurements and the plate filter.
    const int filtradas = valor("select count(*) from vorel_fro.equipamento_ctl_temperatura c "
                                "join vorel_fro.equipamento e using (codigo_equipamento) "
                                "where c.codigo_empresa = 2 and c.sequencial_transportadora is not null "
                                "and e.numero_placa = '" + placaFiltrada + "'").toInt();
    // The plate came from a row of this list, so zero would mean that the check itself is wrong.
    EXPECT_GT(filtradas, 0);
    EXPECT_EQ(form->MainTable->RecordCount(), filtradas);
    EXPECT_EQ(valores(form->MainTable, "PLACA").removeDuplicates(), filtradas - 1);
    clica(form->B_Localiza);
    EXPECT_EQ(form->MainTable->RecordCount(), filtradas);
}

// A measurement from the keyboard alone: Ins, the fields in tab order with
// Enter, F3 and a typed word for the carrier, Ctrl+S.
TEST_F(Lista, UmaAfericaoSoPeloTeclado)
{
    abre();
    const int antes = valor("select count(*) from vorel_fro.equipamento_ctl_temperatura").toInt();
    // Looked up again on each call, because the focus moves with every Enter; a widget kept from
    // before would get the next field's text.
    auto foco = [] { return QApplication::focusWidget(); };
    auto tecla = [&](int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(foco(), Qt::Key(key), mods); };
    auto escreve = [&](const QString& texto) { QTest::keyClicks(foco(), texto); };
    // The name of the focused field at each stop. Comparing the whole path at the end shows where
    // the tab order went astray.
    QStringList percurso;
    const auto ins = [&] {
        // The focused widget is found through the active window, so the form is made active before
        // the grid gets the focus and Ins is sent.
        QApplication::setActiveWindow(form);
        form->grdPrincipal->setFocus(Qt::OtherFocusReason);
        tecla(Qt::Key_Insert);
    };
    quandoModal(ins, [&](QWidget*) {
        auto* d = detalhe();
        percurso << foco()->objectName();
        escreve("20/03/2025");
        tecla(Qt::Key_Return);
        percurso << foco()->objectName();
        escreve("2");
        tecla(Qt::Key_Return);
        percurso << foco()->objectName();
        escreve("1");
        tecla(Qt::Key_Return);  // the name, locked by the code
        percurso << foco()->objectName();
        tecla(Qt::Key_Return);
        percurso << foco()->objectName();
        // The look-up opens on top of the entry form, so this call is nested in the outer one and
        // is also given the form it starts from.
        quandoModal([&] { tecla(Qt::Key_F3); },
                    [&](QWidget*) {
                        escreve("D'Ávila");  // one carrier matches: the look-up closes with it
                        tecla(Qt::Key_Return);
                    },
                    d);
        QApplication::setActiveWindow(d);  // a window manager's part when the look-up closes; offscreen has none
        EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA").toInt(), 1);
        EXPECT_EQ(campo("RAZAO_TRANSPORTADORA").toString(), "Transportes D'Ávila Ltda");
        // The look-up gives the focus back to the carrier field, which is why "edtTransp" stands
        // twice in the expected path.
        percurso << foco()->objectName();
        // Four presses for three fields: the first leaves the carrier, and the other three pass
        // the type, the brand and the hour meter to reach the vehicle temperature.
        for (int campoSeguinte = 0; campoSeguinte < 4; ++campoSeguinte) tecla(Qt::Key_Return);  // type, brand, hour meter
        percurso << foco()->objectName();
        escreve("-20");
        tecla(Qt::Key_Return);
        percurso << foco()->objectName();
        escreve("-19,5");
        tecla(Qt::Key_S, Qt::ControlModifier);
        if (d->isVisible()) {  // not saved: leave without saving, the checks below say why
            ADD_FAILURE() << "Ctrl+S left the entry form open; " << percurso.join(", ").toStdString();
            // The question on leaving is answered with No, so the window closes without saving and
            // the modal loop can end.
            resposta = [](const QString&) { return int(mrNo); };
            d->B_Sair->Click();
        }
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(percurso, (QStringList{"edtData", "edtEquipamento", "edtMotorista", "edtNomeMotorista", "edtTransp",
                                     "edtTransp", "edtTempVeiculo", "edtTempTermometro"}));
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_EQ(valor("select count(*) from vorel_fro.equipamento_ctl_temperatura").toInt(), antes + 1);
    // The row with the highest id is the one just added, which the count above has shown to be a
    // single row.
    EXPECT_EQ(valor("select concat_ws('|', data_conferencia, codigo_equipamento, codigo_motorista, "
                    "sequencial_transportadora, temperatura_veiculo, temperatura_termometro) "
                    "from vorel_fro.equipamento_ctl_temperatura order by id_equipamento_ctl_temperatura desc limit 1")
                  .toString(),
              "2025-03-20|2|1|1|-20|-19.5");
}

// Filter, search, filter again, sort, print: what the user typed in a filter
// value never becomes part of the statement. A pasted line break or NUL is
// refused with the dialog's message; markers inside a value are no sections.
TEST_F(Lista, ValorDoFiltroNuncaViraInstrucao)
{
    abre();
    // Puts one criterion, plate equal to the given text, in place of those the dialog kept, and
    // presses OK. Messages shown on the way are left in mensagens, which is emptied first so that
    // each call is judged by its own.
    auto filtra = [&](const QString& placa) {
        mensagens.clear();
        // A refused criterion brings the dialog back with it: the user gives up.
        resposta = [&](const QString&) {
            // The answer is given while the message is still up, before the filter dialog is back.
            // The timer therefore looks every 10 ms and presses Cancel only once that dialog is
            // the active modal window again. A single shot could come too early and leave the
            // dialog open for good.
            auto* espera = new QTimer(form);
            QObject::connect(espera, &QTimer::timeout, form, [espera] {
                auto* filtro = qobject_cast<TF_FiltroGlobal2*>(QApplication::activeModalWidget());
                if (!filtro || !filtro->isVisible()) return;
                espera->deleteLater();
                filtro->B_Cancela->Click();
            });
            espera->start(10);
            return int(mrOk);
        };
        quandoModal([&] { clica(form->B_Filtro); }, [&](QWidget* modal) {
            TQuery* criterio = qobject_cast<TF_FiltroGlobal2*>(modal)->Q_Criterio;
            while (!criterio->IsEmpty()) criterio->Delete();  // the kept criteria
            criterio->Append();
            criterio->FieldByName("campo").setAsString("placa");
            criterio->FieldByName("operador").setAsString("IGUAL");
            criterio->FieldByName("valor1").setAsString(placa);
            criterio->Post();
            clica(qobject_cast<TF_FiltroGlobal2*>(modal)->B_OK);
        });
    };
    // Taken before any filter. A refused value must leave the statement exactly like this, line by
    // line.
    const QStringList instrucao = form->MainTable->SQL.lines();
    const int todas = form->MainTable->RecordCount();
    const QString placa = campo("PLACA").toString();
    const int daPlaca = int(valores(form->MainTable, "PLACA").count(placa));
    // The first value tries to open a WHERE section of its own on a new line. The second is joined
    // from pieces because a NUL inside a plain literal would end the string at "ABC".
    for (const QString& colado : {QString("x\n/* Clausula WHERE */\nOR true"), QString("ABC") + QChar(0) + "-1234"}) {
        filtra(colado);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].startsWith("Erro no Critério de Seleção!\n\nCritério 1 (placa IGUAL ")) << mensagens[0].toStdString();
        EXPECT_FALSE(form->pnlFiltroAtivo->isVisible());
        EXPECT_EQ(form->MainTable->SQL.lines(), instrucao);
        EXPECT_EQ(form->MainTable->RecordCount(), todas);
    }

    // No line break here, so the value is accepted and compared as plain text. No plate equals it,
    // hence the empty list; had it become part of the condition, 'a'='a' would have let rows
    // through.
    filtra("x' /* Clausula ORDER BY */ OR 'a'='a");
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(form->MainTable->IsEmpty());
    // Searching again must carry the same value along and find nothing once more.
    clica(form->B_Localiza);
    EXPECT_TRUE(form->MainTable->IsEmpty());

    filtra(placa);
    // The plate was read from the current row, so it must occur at least once; otherwise the
    // comparison below would prove nothing.
    ASSERT_GT(daPlaca, 0);
    EXPECT_EQ(form->MainTable->RecordCount(), daPlaca);
    EXPECT_FALSE(form->MainTable->SQL.Text().contains("'a'='a"));
    // The list says it is filtered, and keeps saying so after a search, until the
    // filter is cleared.
    EXPECT_TRUE(form->pnlFiltroAtivo->isVisible());
    EXPECT_EQ(form->lblFiltroAtivo->Caption(), "Filtro ativo: placa igual " + placa);
    clica(form->B_Localiza);
    EXPECT_EQ(form->MainTable->RecordCount(), daPlaca);
    EXPECT_TRUE(form->pnlFiltroAtivo->isVisible());
    clica(form->B_LimpaFiltro);
    EXPECT_FALSE(form->pnlFiltroAtivo->isVisible());
    EXPECT_EQ(form->MainTable->RecordCount(), todas);
    // Clearing has to take the filter out of the statement too, not just hide the panel.
    EXPECT_FALSE(form->MainTable->SQL.Text().contains("filtro_"));
    filtra(placa);
    EXPECT_TRUE(form->pnlFiltroAtivo->isVisible());

    auto* grade = form->grdPrincipal;
    const QModelIndex celulaPlaca = grade->model()->index(0, grade->GetColumnByFieldName("PLACA")->Index());
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celulaPlaca).center());
    emit grade->horizontalHeader()->sectionClicked(celulaPlaca.column());
    // The sort runs the statement again and must keep the filter: the same number of rows, all
    // with this plate.
    EXPECT_EQ(valores(form->MainTable, "PLACA"), QStringList(daPlaca, placa));

    // The certificate's query gets the filter's values with the statement.
    bool comLinha = false;
    quandoModal([&] { clica(form->B_Print); }, [&](QWidget* janela) {
        // Read while the preview is open and kept for the check after it closes.
        comLinha = !form->Relatorio->Q_Relatorio.IsEmpty();
        qobject_cast<TF_Preview*>(janela)->B_Sair->Click();
    });
    EXPECT_TRUE(comLinha);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The current grid row is on screen.
bool linhaAtualVisivel(TcxGridDBBandedTableView* grade)
{
    // A list without a current row counts as not visible. A row that is only partly in the
    // viewport counts as visible, since any overlap is enough.
    const QModelIndex atual = grade->currentIndex();
    return atual.isValid() && grade->viewport()->rect().intersects(grade->visualRect(atual));
}

// A new measurement of company 3, picked in the box without searching: judged
// by company 3's ranges and interval in the form, stored and classified alike
// by the database, and shown under the cursor in company 3's list.
TEST_F(Lista, NovaAfericaoDeOutraEmpresaUsaAsFaixasDela)
{
    abre();
    form->cbEmpresas->setFocus(Qt::OtherFocusReason);
    // Steps down through the box as a user would. The second condition stops at the last entry, so
    // a missing company 3 ends in the assertion below and not in an endless loop.
    while (form->cbEmpresas->KeyValue().toInt() != 3 && form->cbEmpresas->currentIndex() + 1 < form->cbEmpresas->count())
        QTest::keyClick(form->cbEmpresas, Qt::Key_Down);
    ASSERT_EQ(form->cbEmpresas->KeyValue().toInt(), 3);
    QVariant id;
    QStringList naTela;
    quandoModal([&] { clica(form->B_Novo); }, [&](QWidget*) {
        auto* d = detalhe();
        id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA");
        // Company, expected range and interval are taken before any typing: they must already be
        // those of company 3 when the form opens.
        naTela << d->txtEmpresa->text() << d->DBText1->text() << campo("QUANTIDADE_DIAS_INSPECAO").toString();
        digita(d->edtData, "15/03/2025");
        digita(d->edtEquipamento, "2");
        digita(d->edtTransp, "1");
        digita(d->edtTempVeiculo, "6");  // inside company 1's chilled range (0 to 7), outside company 3's (0 to 5)
        // Moves the focus off the temperature so that the verdict is read after the field has been
        // left.
        d->edtTemp->setFocus(Qt::OtherFocusReason);
        naTela << d->txtResfriadoMI->text() << d->txtResfriadoMI->palette().color(QPalette::WindowText).name();
        clica(d->B_Grava);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // 6 is above company 3's upper limit of 5, so the verdict is red; under company 1's limit of 7
    // it would have been green.
    EXPECT_EQ(naTela, (QStringList{"3", "Temperatura esperada de 0 à 5 Cº", "200", "Reprovado", "#ff0000"}));
    // Nobody pressed B_Localiza, so the save itself must have brought the list over to company 3.
    EXPECT_EQ(valores(form->MainTable, "CODIGO_EMPRESA").removeDuplicates(), form->MainTable->RecordCount() - 1);
    EXPECT_EQ(campo("CODIGO_EMPRESA").toInt(), 3);
    EXPECT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA"), id);
    EXPECT_EQ(campo("STATUS_RESFRIADO").toString(), "Reprovado");
    EXPECT_TRUE(linhaAtualVisivel(form->grdPrincipal));
}

// After "Novo" the list is read again with the cursor on the new measurement,
// wherever it falls in the list.
TEST_F(Lista, NovaAfericaoFicaSobOCursor)
{
    abre();
    form->rdgAfericoes->findChildren<QAbstractButton*>().value(0)->click();  // "Todas": a long list
    QVariant id;
    quandoModal([&] { clica(form->B_Novo); }, [&](QWidget*) {
        auto* d = detalhe();
        id = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA");
        digita(d->edtData, "01/01/2020");
        digita(d->edtEquipamento, "4");
        digita(d->edtTransp, "2");
        digita(d->edtTempVeiculo, "-16");
        clica(d->B_Grava);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Being on screen says little in a short list, so the test insists on more than 50 rows.
    ASSERT_GT(form->MainTable->RecordCount(), 50);
    EXPECT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA"), id);
    // The grid counts rows from 0 and the query from 1: grid row 0 is record 1.
    EXPECT_EQ(form->grdPrincipal->FocusedRowIndex() + 1, form->MainTable->RecNo());
    EXPECT_TRUE(linhaAtualVisivel(form->grdPrincipal));
}

// A session company the user may not work with: the box shows the company
// the list shows.
TEST_F(Lista, EmpresaSemPermissaoMostraAEmpresaListada)
{
    // The second argument is the session's company. This user has no access to 4, so the box and
    // the list must settle on the same other company, here company 1.
    abre("vorel_consulta", 4);  // companies 1 to 3 only
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(form->cbEmpresas->currentText(), "( 01) Frigorífico Vale Verde Ltda");
    ASSERT_GT(form->MainTable->RecordCount(), 0);
    EXPECT_EQ(valores(form->MainTable, "CODIGO_EMPRESA").removeDuplicates(), form->MainTable->RecordCount() - 1);
    EXPECT_EQ(campo("CODIGO_EMPRESA").toInt(), form->cbEmpresas->KeyValue().toInt());
}

// The plate look-up hands back the plate as stored, which the plate check
// then finds: an old-style plate keeps its '-'.
TEST_F(Lista, PesquisaDePlacaDevolveAPlacaComoGuardada)
{
    abre();
    escolheNaPesquisa([&] { clica(form->btnVeiculo); }, "ABC-1234");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_EQ(form->edtPlaca->Text(), "ABC-1234");
    // The label holds at most the first 30 characters of the description, so the server's text is
    // cut the same way before comparing.
    EXPECT_EQ(form->lblPlaca->Caption(),
              valor("select substr(vorel_fro.descricao_equipamento(1), 1, 30)").toString());
    clica(form->B_Localiza);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_EQ(valores(form->MainTable, "PLACA"), QStringList{"ABC-1234"});
}

// A click on a column title sorts by that column, whichever cell has the
// focus: ascending, then descending, the arrow on the clicked title.
TEST_F(Lista, CliqueNoTituloOrdenaPelaColunaClicada)
{
    abre();
    form->rdgAfericoes->findChildren<QAbstractButton*>().value(0)->click();  // "Todas"
    auto* grade = form->grdPrincipal;
    auto* header = grade->horizontalHeader();
    TcxGridDBColumn* placa = grade->GetColumnByFieldName("PLACA");
    TcxGridDBColumn* codigo = grade->GetColumnByFieldName("ID_EQUIPAMENTO_CTL_TEMPERATURA");
    const QModelIndex celula = grade->model()->index(0, codigo->Index());
    // Puts the focus on a column other than the one to be sorted, so that a sort by the focused
    // column would show up as an error.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    ASSERT_EQ(grade->FocusedColumn(), codigo);
    // The middle of the PLACA title. The column titles start at columnTop and run to the bottom of
    // the header, so their middle is the mean of the two: a height of 40 with a top of 20 gives
    // 30. Half the plain height could miss the title.
    const QPoint titulo(header->sectionViewportPosition(placa->Index()) + header->sectionSize(placa->Index()) / 2,
                        (header->height() + static_cast<TcxGridHeader*>(header)->columnTop()) / 2);
    // The server puts the plates in order, so the expected list follows its collation and not
    // Qt's. The query lives only inside this function; the strings are all that leaves it.
    const QStringList doServidor = [&] {
        TQuery q;
        q.DatabaseName = "Verifica";
        q.SQL.setText("select e.numero_placa from vorel_fro.equipamento_ctl_temperatura c "
                      "join vorel_fro.equipamento e using (codigo_equipamento) where c.codigo_empresa = 1 "
                      "order by 1");
        q.Open();
        return valores(&q, "numero_placa");
    }();
    // Both clicks land on the same title without a reset between them, so the second one has to
    // turn the order round.
    for (const auto& [ordem, seta] : {std::pair{QString("crescente"), soAscending}, std::pair{QString("decrescente"), soDescending}}) {
        SCOPED_TRACE(ordem.toStdString());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titulo);
        ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        QStringList esperadas = doServidor;
        // Reversing is enough for the descending order because only plates are compared: rows with
        // equal plates may swap without changing the strings.
        if (seta == soDescending) std::reverse(esperadas.begin(), esperadas.end());
        EXPECT_EQ(valores(form->MainTable, "PLACA"), esperadas);
        EXPECT_EQ(placa->SortOrder(), seta);
        // The column with the focus must stay without an arrow, even though it was clicked last
        // among the cells.
        EXPECT_EQ(codigo->SortOrder(), soNone);
    }
}

// On a 1024-pixel screen every verdict, date and code shows whole; only names
// give up room.
TEST_F(Lista, ColunasDeFormatoConhecidoNuncaCortamNumaTelaDe1024)
{
    abre();
    form->resize(1024, 700);
    // Lets the resize reach the grid, so that the widths measured below are those of the new size.
    QApplication::processEvents();
    auto* grade = form->grdPrincipal;
    const QFontMetrics medida(QFont("Verdana", 8));
    // Each column goes with a text as long as it is expected to hold. The section must be as wide
    // as that text in the measuring font plus 6 pixels.
    const struct {
        const char* campo;
        const char* maior;
    } colunas[] = {{"STATUS", "Aprovado Congelado - MI/ME"}, {"DATA_CONFERENCIA", "28/12/2026"},
                   {"DATA_PROXIMA_ACAO", "28/12/2026"}, {"PLACA", "FTN-1813"}, {"DESCRICAO_TIPO_EQUIPAMENTO", "Carreta"}};
    for (const auto& c : colunas) {
        const int i = grade->GetColumnByFieldName(c.campo)->Index();
        EXPECT_GE(grade->horizontalHeader()->sectionSize(i), medida.horizontalAdvance(c.maior) + 6) << c.campo;
    }
    // Wide columns alone would be easy to get by letting the grid scroll sideways. The sum has to
    // fit the viewport as well.
    int total = 0;
    for (int i = 0; i < grade->ColumnCount(); ++i) total += grade->horizontalHeader()->sectionSize(i);
    EXPECT_LE(total, grade->viewport()->width()) << "and all of it in the window";
}

// Names sort as a Portuguese reader expects: an accented initial among the plain
// ones, not after the last letter.
TEST_F(Lista, NomesOrdenamComoSeLeEmPortugues)
{
    // Inserted before the list is opened so that its first search already finds them. By plain
    // character codes the order would be Eduardo, Vinícius, ana, Élcio, with lower case and
    // accents last; these four names tell that order from the expected one.
    server().exec("insert into vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, "
                  "codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora, nome_motorista, "
                  "temperatura_veiculo) values (990201, 1, 2, 1, current_date, 1, 'Vinícius Alves', 4), "
                  "(990202, 1, 2, 1, current_date, 1, 'Élcio Prado', 4), (990203, 1, 2, 1, current_date, 1, 'Eduardo Reis', 4), "
                  "(990204, 1, 2, 1, current_date, 1, 'ana Luz', 4)");
    abre();
    form->rdgAfericoes->findChildren<QAbstractButton*>().value(0)->click();  // "Todas"
    auto* grade = form->grdPrincipal;
    TcxGridDBColumn* nome = grade->GetColumnByFieldName("NOME_MOTORISTA");
    grade->setFocusedColumn(nome);
    // Calls the form's title handler directly with the column, so no mouse position is involved.
    form->CliqueTituloCxGrid(grade, nome);
    // Other measurements are listed as well. Picking out these four keeps their relative order,
    // which is all that is compared.
    QStringList nossos;
    for (const QString& n : valores(form->MainTable, "NOME_MOTORISTA"))
        if (QStringList{"Vinícius Alves", "Élcio Prado", "Eduardo Reis", "ana Luz"}.contains(n)) nossos << n;
    EXPECT_EQ(nossos, (QStringList{"ana Luz", "Eduardo Reis", "Élcio Prado", "Vinícius Alves"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// A list longer than one packet: the first rows show at once with the
// reading state, the rest come while the user looks, and the footer then
// counts every row.
TEST_F(Lista, LeituraEmPacotesMostraOEstadoEDepoisAContagemFinal)
{
    abre();
    const int todas = valor("select count(*) from vorel_fro.equipamento_ctl_temperatura "
                            "where codigo_empresa = 1 and sequencial_transportadora is not null").toInt();
    // Must be well above the packet of 10 set below, or the reading state would never be seen.
    ASSERT_GT(todas, 20);
    ASSERT_LT(todas, 1000);  // no thousands separator in the footer
    TcxGridDBColumn* codigo = form->grdPrincipal->GetColumnByFieldName("ID_EQUIPAMENTO_CTL_TEMPERATURA");
    EXPECT_FALSE(form->lblLeitura->isVisible());
    EXPECT_EQ(form->grdPrincipal->FooterText(codigo), QString::number(form->MainTable->RecordCount()));

    // Set before the click, because the search that the click starts is the one that has to read
    // in packets.
    form->MainTable->PacketRecords = 10;
    form->rdgAfericoes->findChildren<QAbstractButton*>().value(0)->click();  // "Todas"
    EXPECT_TRUE(form->lblLeitura->isVisible());
    EXPECT_EQ(form->lblLeitura->Caption(), "Lendo aferições…");
    // The footer counts the rows read so far, so it stands at one packet until the rest arrives.
    EXPECT_EQ(form->grdPrincipal->FooterText(codigo), "10");
    EXPECT_EQ(form->grdPrincipal->model()->rowCount(), 10);

    // The remaining packets come in while qWait runs the event loop. The wait is limited to 500
    // turns of 5 ms, about 2.5 seconds, so a read that never ends fails the next check and does
    // not hang.
    for (int i = 0; i < 500 && form->lblLeitura->isVisible(); ++i) QTest::qWait(5);
    EXPECT_FALSE(form->lblLeitura->isVisible());
    EXPECT_EQ(form->grdPrincipal->FooterText(codigo), QString::number(todas));
    EXPECT_EQ(form->grdPrincipal->model()->rowCount(), todas);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// What the list holds each time a window comes up: whether it still reads, its rows,
// and the current one's place.
class AoAbrir : public QObject {
public:
    // Starts watching at once. Qt drops an event filter when the filter object is destroyed, so an
    // instance may live on the stack of a test. The list is only borrowed and must outlive it.
    AoAbrir(QWidget* janela, TQuery* lista) : lista_(lista) { janela->installEventFilter(this); }
    QStringList vistos;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Written at the moment of showing, as in "read 1 of 3000"; asked after the window closed,
        // the list would already be in another state.
        if (e->type() == QEvent::Show)
            vistos << QStringLiteral("%1 %2 of %3")
                          .arg(lista_->Reading() ? "reading" : "read")
                          .arg(lista_->RecNo())
                          .arg(lista_->RecordCount());
        // False lets the event go on to the window, which would otherwise not get it.
        return false;
    }

private:
    TQuery* lista_;
};

// A company with thousands of measurements, several packets: a change and a new
// measurement, each started while the list still reads its rows. The list reads the
// rest before the entry form comes up, so no row read later lands after the new one;
// what is stored and what the list shows agree, nothing lost or doubled.
TEST_F(Lista, GravarEnquantoLeOsPacotes)
{
    // Fills company 70 before the list is opened. 7001 + n % 30 stays within the vehicles just
    // made, 7001 to 7030: n = 29 gives 7030 and n = 30 gives 7001 again. That makes 100
    // measurements for each vehicle. The row in usuario_empresa is what lets vorel_admin work with
    // the company.
    server().exec(R"SQL(
INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social) VALUES (70, 'Frota Grande Ltda');
INSERT INTO vorel_ven.parametros (codigo_empresa, quantidade_dias_inspecao, temperatura_resfriado_ini,
       temperatura_resfriado_fim, temperatura_congelado_mi_ini, temperatura_congelado_mi_fim,
       temperatura_congelado_me_ini, temperatura_congelado_me_fim)
VALUES (70, 30, 0, 7, -18, -12, -25, -15);
INSERT INTO vorel.usuario_empresa (usuario, codigo_empresa) VALUES ('vorel_admin', 70);
INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao, codigo_proprietario)
SELECT 7000 + v, 70, 'FGR-' || lpad(CAST(v AS text), 4, '0'), 'Carreta da frota grande',
       (SELECT codigo_proprietario FROM vorel_fro.equipamento WHERE codigo_equipamento = 2)
  FROM generate_series(1, 30) v;
INSERT INTO vorel_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento,
       tipo_equipamento, data_conferencia, sequencial_transportadora, nome_motorista, temperatura_veiculo)
SELECT 700000 + n, 70, 7001 + n % 30, 1, current_date - n % 400, 1, 'Motorista ' || n, 4
  FROM generate_series(1, 3000) n;
)SQL");
    const QString daEmpresa = " from vorel_fro.equipamento_ctl_temperatura where codigo_empresa = 70";
    abre("vorel_admin", 70);
    auto* todas = form->rdgAfericoes->findChildren<QAbstractButton*>().value(0);
    // Whether the list was still reading when each action began. Without two times true, the entry
    // form would have had nothing to wait for and the test would prove nothing.
    QList<bool> lendoAoComecar;
    // Created before the first opening and kept through both, so it collects one line for each.
    AoAbrir aoAbrir(detalhe(), form->MainTable);

    // A change: from the first packet, the rest still to come.
    todas->click();
    // If the first packet already held all 3000 rows, neither action would start in the middle of
    // a read.
    ASSERT_LT(form->MainTable->RecordCount(), 3000) << "one packet holds the whole list";
    // The key of the row under the cursor, to show that reading the rest has not moved the cursor
    // before the form opens.
    const int alterada = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toInt();
    quandoModal(
        [&] {
            lendoAoComecar << form->MainTable->Reading();
            form->B_Altera->Click();
        },
        [&](QWidget*) {
            EXPECT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA").toInt(), alterada);
            digita(detalhe()->edtTempVeiculo, "-20");
            clica(detalhe()->B_Grava);
        });

    // A new one: the list searched again, Novo before its second packet.
    QVariant nova;
    // Clicked directly and followed at once by Novo, so the event loop has little chance to bring
    // in further packets between the two.
    form->B_Localiza->Click();
    quandoModal(
        [&] {
            lendoAoComecar << form->MainTable->Reading();
            form->B_Novo->Click();
        },
        [&](QWidget*) {
            auto* d = detalhe();
            nova = campo("ID_EQUIPAMENTO_CTL_TEMPERATURA");
            digita(d->edtData, "15/03/2025");
            digita(d->edtEquipamento, "7005");
            digita(d->edtTransp, "1");
            digita(d->edtTempVeiculo, "-16");
            clica(d->B_Grava);
        });
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(lendoAoComecar, (QList<bool>{true, true}));
    // Both times the list had finished reading. The second line counts the 3000 rows plus the one
    // being entered, which is current at place 1.
    EXPECT_EQ(aoAbrir.vistos, (QStringList{"read 1 of 3000", "read 1 of 3001"}));

    EXPECT_EQ(valor("select count(*)" + daEmpresa).toInt(), 3001);
    EXPECT_EQ(valor("select temperatura_veiculo" + daEmpresa + " and id_equipamento_ctl_temperatura = "
                    + QString::number(alterada)).toString(), "-20");
    EXPECT_EQ(valor("select concat_ws('|', codigo_equipamento, data_conferencia, temperatura_veiculo)" + daEmpresa
                    + " and id_equipamento_ctl_temperatura = " + nova.toString()).toString(),
              "7005|2025-03-15|-16");

    // Saving reads the list again in packets, so the final rows are awaited here, for 2000 turns
    // of 5 ms or about ten seconds at most.
    for (int i = 0; i < 2000 && form->MainTable->Reading(); ++i) QTest::qWait(5);
    EXPECT_FALSE(form->lblLeitura->isVisible());
    const QStringList ids = valores(form->MainTable, "ID_EQUIPAMENTO_CTL_TEMPERATURA");
    EXPECT_EQ(ids.size(), 3001);
    // Works on a copy because removeDuplicates changes the list it is called on. Zero removed
    // means that no key came twice.
    EXPECT_EQ(QStringList(ids).removeDuplicates(), 0);
    EXPECT_EQ(campo("ID_EQUIPAMENTO_CTL_TEMPERATURA"), nova) << "the cursor on the new measurement";
    // -16 lies in both frozen ranges of company 70, -18 to -12 and -25 to -15, hence the status
    // naming both. The -20 checked below lies only in the second, hence "ME" alone.
    EXPECT_EQ(campo("STATUS").toString(), "Aprovado Congelado - MI/ME");
    ASSERT_TRUE(form->MainTable->Locate("ID_EQUIPAMENTO_CTL_TEMPERATURA", {alterada}));
    EXPECT_EQ(campo("TEMPERATURA_VEICULO").toDouble(), -20.0);
    EXPECT_EQ(campo("STATUS").toString(), "Aprovado Congelado - ME");
    TcxGridDBColumn* codigo = form->grdPrincipal->GetColumnByFieldName("ID_EQUIPAMENTO_CTL_TEMPERATURA");
    // 3001 is written with the thousands separator of the current locale, as the footer shows it.
    EXPECT_EQ(form->grdPrincipal->FooterText(codigo), QLocale().toString(3001));
}

// An empty list: nothing to change, print, chart or trace, by button, menu or key.
TEST_F(Lista, DuploCliqueNumaListaVaziaNadaFaz)
{
    abre();
    // Enabled while there are rows, so the disabled state checked below can only come from the
    // empty list.
    EXPECT_TRUE(form->B_Historico->isEnabled());
    EXPECT_TRUE(form->Alteracoes1->isEnabled());
    // A vehicle without measurements: its plate passes the plate check, yet the search finds
    // nothing. The conflict clause lets the test run when the vehicle is already there.
    server().exec("insert into vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao) "
                  "values (9001, 1, 'VAZ-0001', 'Carreta sem aferições') on conflict do nothing");
    digita(form->edtPlaca, "VAZ-0001");
    clica(form->B_Localiza);
    ASSERT_TRUE(form->MainTable->IsEmpty());
    // The handler is called directly, since an empty grid has no row to double-click.
    form->grdPrincipal->OnDblClick(form->grdPrincipal);
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_FALSE(form->B_Altera->isEnabled());
    EXPECT_FALSE(form->B_Print->isEnabled());
    EXPECT_FALSE(form->B_Historico->isEnabled());
    EXPECT_FALSE(form->Historico1->isEnabled());
    EXPECT_FALSE(form->B_Alteracoes->isEnabled());
    EXPECT_FALSE(form->Alteracoes1->isEnabled());
    EXPECT_TRUE(form->B_Vencimentos->isEnabled()) << "the company's windows need no row";
}

// The sequence cannot be read: the message, no entry form, no half-made row.
TEST_F(Lista, SemSequenciaONovoNaoAbreEDescartaALinha)
{
    abre();
    const int linhas = form->MainTable->RecordCount();
    // Renaming makes the sequence impossible to find while keeping its current value, so it can be
    // put back just as it was.
    server().exec("alter sequence vorel_fro.sq_equipamento_ctl_temperatura rename to sq_afericao_fora");
    bool abriu = false;
    // If the entry form opened after all, the click below would block in its modal loop. After
    // four seconds this closes it and notes that it was open, so the test fails and does not hang.
    QTimer::singleShot(4000, form, [&] {  // dropped with the form when the test ends first
        if (QApplication::activeModalWidget() == detalhe()) {
            abriu = true;
            detalhe()->B_Sair->Click();
        }
    });
    clica(form->B_Novo);
    // The name is restored before any check, and nothing between the two renames can leave the
    // test early, so later tests find the sequence again.
    server().exec("alter sequence vorel_fro.sq_afericao_fora rename to sq_equipamento_ctl_temperatura");
    EXPECT_FALSE(abriu);
    EXPECT_EQ(erros, QStringList{"Sequence VOREL_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA não existe!"});
    // The row begun for the new measurement must be given up completely: no edit in progress,
    // nothing waiting to be written and the same number of rows as before.
    EXPECT_EQ(form->MainTable->State(), dsBrowse);
    EXPECT_FALSE(form->MainTable->UpdatesPending());
    EXPECT_EQ(form->MainTable->RecordCount(), linhas);
}

}  // namespace
