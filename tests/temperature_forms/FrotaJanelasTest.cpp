/*
 * Tests the windows that F6, F7 and F8 open from the list: due measurements, the history of one
 * vehicle, and the drift between its two sensors, together with their texts in a second language.
 * Expected counts for the due list come from `vencendoEntre`, which works them out in SQL apart
 * from the window, so the two can be compared. Each window is handled in the lambda given to
 * `quandoModal`, where a scope guard clicks B_Sair however the lambda ends. Expected dates are
 * reckoned from the current day, as the demo data is.
 */
#include "AfericaoFixture.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "modules/temperature/U_DesvioSensores.h"
#include "modules/temperature/U_HistoricoVeiculo.h"
#include "modules/temperature/U_Vencimentos.h"
#include "report/ReportDocument.h"
#include "reports/U_Listagem5.h"
#include "reports/U_Relatorio_Default5.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"
#include <QApplication>
#include <QScopeGuard>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLineSeries>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include "CutTexts.h"
#include "modules/temperature/Classificacao.h"
#include "modules/temperature/TextosDoBanco.h"

namespace {

// The demo's ABC-1234 (vehicle 1, company 1, checked every 30 days) has 36 checks
// ten days apart, the latest 25 days ago, all with both temperatures.
class FrotaJanelas : public Afericao {
protected:
    // Vehicles of company 1 in service whose latest measurement falls due in
    // [de, ate] days from today, by plain SQL; `aprovada`: whether that measurement
    // approves some load.
    int vencendoEntre(int de, int ate, bool aprovada = true) const
    {
        // The highest id decides which measurement is the latest, whatever its date. Days left are
        // its date plus the company's interval minus today: for ABC-1234, -25 + 30 = 5. `least`
        // and `greatest` accept bounds stored in either order, and `coalesce` counts a missing
        // temperature as not approved. A vehicle without measurements drops out through the join.
        return valor(QString(R"SQL(
select count(*) from vorel_fro.equipamento e
  join vorel_fro.equipamento_ctl_temperatura c on c.id_equipamento_ctl_temperatura =
       (select max(id_equipamento_ctl_temperatura) from vorel_fro.equipamento_ctl_temperatura
         where codigo_equipamento = e.codigo_equipamento)
  join vorel_ven.parametros p on p.codigo_empresa = c.codigo_empresa
 where e.codigo_empresa = 1 and e.ativo_inativo = 'A' and e.situacao_bloqueio = 'D' and e.data_baixa is null
   and c.data_conferencia + p.quantidade_dias_inspecao - current_date between %1 and %2
   and coalesce(c.temperatura_veiculo between least(p.temperatura_resfriado_ini, p.temperatura_resfriado_fim)
                                  and greatest(p.temperatura_resfriado_ini, p.temperatura_resfriado_fim)
     or c.temperatura_veiculo between least(p.temperatura_congelado_mi_ini, p.temperatura_congelado_mi_fim)
                                  and greatest(p.temperatura_congelado_mi_ini, p.temperatura_congelado_mi_fim)
     or c.temperatura_veiculo between least(p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim)
                                  and greatest(p.temperatura_congelado_me_ini, p.temperatura_congelado_me_fim), false) = %3)SQL")
                         .arg(de)
                         .arg(ate)
                         .arg(aprovada ? "true" : "false"))
            .toInt();
    }
};

TEST_F(FrotaJanelas, DueListCountsEachStateAndFollowsTheWindowOfDays)
{
    abre();
    // Counted before the window opens, for the two spans of days the test will show: 7 at first, 4
    // after the change.
    const int aVencer7 = vencendoEntre(0, 7), aVencer4 = vencendoEntre(0, 4);
    // ABC-1234, due in 5 days, lies inside 0 to 7 but outside 0 to 4. If the counts were equal,
    // shortening the span later would prove nothing.
    ASSERT_GT(aVencer7, aVencer4) << "ABC-1234 falls due in 5 days";
    quandoModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6); }, [&](QWidget* janela) {
        // Closed on every way out, an assertion's included, or the test would wait on it.
        const auto fecha = qScopeGuard([janela] { qobject_cast<TF_Single_Form5*>(janela)->B_Sair->Click(); });
        auto* v = qobject_cast<TF_Vencimentos*>(janela);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->lblAVencer->Caption(), QString("A vencer: %1 (7 dias)").arg(aVencer7));
        // A measurement due today has 0 days left and still counts as "A vencer", so overdue ends
        // at -1. The far lower limit only has to lie beyond any demo date.
        EXPECT_EQ(v->lblVencidas->Caption(), QString("Vencidas: %1").arg(vencendoEntre(-100000, -1)));
        // The demo's FTN-1813 (-10 Cº) and JDN-4033 (10 Cº) failed their latest check:
        // their own state, counted apart, red, listed with the overdue ones.
        const int reprovadas = vencendoEntre(-100000, 100000, false);
        // Makes sure there is something to count, so the comparison of the caption is not met by
        // zero on both sides.
        EXPECT_GE(reprovadas, 2);
        EXPECT_EQ(v->lblReprovadas->Caption(), QString("Reprovadas: %1").arg(reprovadas));
        EXPECT_EQ(v->lblReprovadas->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        TcxGridDBColumn* icone = v->grdVencimentos->GetColumnByFieldName("SITUACAO");
        // The pictures themselves are compared, not their indexes, so the check covers what the
        // column really draws for the value in SITUACAO.
        const QImage vermelho = v->imgList->Picture(0).toImage(), verde = v->imgList->Picture(2).toImage();
        for (const char* placa : {"FTN-1813", "JDN-4033"}) {
            SCOPED_TRACE(placa);
            ASSERT_TRUE(v->Q_Vencimentos->Locate("PLACA", {placa}));
            EXPECT_EQ(v->Q_Vencimentos->FieldByName("DESCRICAO_SITUACAO").AsString(), "Reprovada");
            const QImage figura = icone->imageFor(v->Q_Vencimentos->FieldByName("SITUACAO").Value()).toImage();
            EXPECT_EQ(figura, vermelho);
            EXPECT_NE(figura, verde);
            // Record numbers start at 1, so with 3 overdue and 2 failed vehicles, say, a failed
            // one has to stand below 6, that is among the first five rows.
            EXPECT_LT(v->Q_Vencimentos->RecNo(), v->Contagem.vencidas + reprovadas + 1) << "among the overdue, at the top";
        }
        ASSERT_TRUE(v->Q_Vencimentos->Locate("PLACA", {"ABC-1234"}));
        EXPECT_EQ(v->Q_Vencimentos->FieldByName("DESCRICAO_SITUACAO").AsString(), "A vencer");
        EXPECT_EQ(v->Q_Vencimentos->FieldByName("DIAS_RESTANTES").AsInteger(), 5);
        // Kept from the 7-day span, because the next step checks by how much it grows.
        const int emDia = v->Contagem.emDia;

        // Changing the value is enough: the counts and rows have to follow with no button pressed.
        v->edtDias->setValue(4);
        EXPECT_EQ(v->lblAVencer->Caption(), QString("A vencer: %1 (4 dias)").arg(aVencer4));
        // What leaves "A vencer" must turn up in "Em dia". If 7 days hold three vehicles and 4
        // days hold two, this count grows by one; the overdue and failed ones are not touched by
        // the span.
        EXPECT_EQ(v->Contagem.emDia, emDia + aVencer7 - aVencer4);
        ASSERT_TRUE(v->Q_Vencimentos->Locate("PLACA", {"ABC-1234"}));
        EXPECT_EQ(v->Q_Vencimentos->FieldByName("DESCRICAO_SITUACAO").AsString(), "Em dia");

        // The printout carries the counts above the rows.
        const auto listagem = v->Listagem();
        const vorel::report::ReportDocument paginas = listagem->generate();
        EXPECT_GE(paginas.pages.size(), 1u);
        // The label is compared with the caption as it stands now, so the printout has to carry
        // the 4-day count and not the one the window opened with.
        auto& cabecalho = listagem->QuickRep.element<vorel::report::ReportLabel>("QRLabelCabecalho");
        EXPECT_TRUE(cabecalho.caption.contains(v->lblAVencer->Caption())) << cabecalho.caption.toStdString();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FrotaJanelas, HistoryOfTheSelectedVehicleDrawsBothTemperaturesAndTheRanges)
{
    abre();
    // F7 shows the vehicle of the current row, so the right row has to be current before the key
    // is sent.
    ASSERT_TRUE(form->MainTable->Locate("PLACA", {"ABC-1234"}));
    QTemporaryDir pasta;
    quandoModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7); }, [&](QWidget* janela) {
        // Closed on every way out, an assertion's included, or the test would wait on it.
        const auto fecha = qScopeGuard([janela] { qobject_cast<TF_Single_Form5*>(janela)->B_Sair->Click(); });
        auto* h = qobject_cast<TF_HistoricoVeiculo*>(janela);
        ASSERT_TRUE(h);
        QChart* grafico = h->grfHistorico->chart();
        QStringList faixas;
        QList<QLineSeries*> linhas;
        // The kind of series tells them apart: the accepted ranges are drawn as areas, the
        // measured temperatures as lines.
        for (QAbstractSeries* s : grafico->series()) {
            if (auto* a = qobject_cast<QAreaSeries*>(s)) faixas << a->name();
            else if (auto* l = qobject_cast<QLineSeries*>(s)) linhas << l;
        }
        EXPECT_EQ(faixas, QStringList({"Resfriado MI (0 à 7 Cº)", "Congelado MI (-18 à -12 Cº)",
                                       "Congelado ME (-25 à -15 Cº)"}));
        // Stops here if the number is wrong, because the checks that follow index both lines.
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0]->name(), "Veículo");
        EXPECT_EQ(linhas[0]->count(), 36);
        EXPECT_EQ(linhas[1]->name(), "Termômetro");
        EXPECT_EQ(linhas[1]->count(), 36);
        EXPECT_EQ(h->tblHistorico->rowCount(), 36);

        // Newest first in the table; the hover text of that point.
        const QDate ultima = QDate::currentDate().addDays(-25);
        EXPECT_EQ(h->tblHistorico->item(0, 0)->text(), ultima.toString("dd/MM/yyyy"));
        // The points run the other way round from the table: oldest first, so the last point
        // belongs to row 0.
        const PontoHistorico& p = h->Pontos.last();
        EXPECT_EQ(p.data, ultima);
        EXPECT_TRUE(dicaDoPonto(p, {"", "Veículo", "Termômetro", "", ""})
                        .startsWith(ultima.toString("dd/MM/yyyy") + "\nVeículo: "));
        EXPECT_TRUE(h->lblDesvio->Caption().contains("36 aferições comparadas")) << h->lblDesvio->Caption().toStdString();

        // The legend names every range whole, with its bounds, and both lines.
        QString legenda = QTextDocumentFragment::fromHtml(h->lblLegenda->text()).toPlainText();
        // The plain text of the legend may hold non-breaking spaces, while the series names use
        // ordinary ones; without this replacement `contains` would miss names that are there.
        legenda.replace(QChar(0xA0), ' ');
        for (const QString& nome : faixas + QStringList{"Veículo", "Termômetro"})
            EXPECT_TRUE(legenda.contains(nome)) << legenda.toStdString();

        // The pointer on the latest point of the vehicle's line: its date, both
        // temperatures and the result; off the points, nothing.
        const int ultimo = int(h->Pontos.size()) - 1;
        // The position is in the coordinates of the chart's viewport; `false` asks for the
        // vehicle's line rather than the thermometer's.
        const QPoint sobre = h->grfHistorico->posicaoDoPonto(ultimo, false);
        ASSERT_FALSE(sobre.isNull());
        // Through the window, as the platform delivers a real pointer.
        const auto move = [h](const QPoint& naVista) {
            // The event is sent to the window, so the viewport position is first mapped to the
            // window's own coordinates.
            QTest::mouseMove(h->windowHandle(), h->grfHistorico->viewport()->mapTo(h, naVista));
        };
        move(sobre);
        // Built by the same function the window has for its hover text, so equality alone says
        // little about the content. The checks after the tooltip look for the temperature and the
        // translated status in it.
        const QString esperada = dicaDoPonto(p, {"", "Veículo", "Termômetro", "", ""});
        EXPECT_EQ(h->grfHistorico->DicaAtual, esperada);
        EXPECT_EQ(QToolTip::text(), esperada);
        EXPECT_TRUE(esperada.contains(Classificacao::textoNumero(p.veiculo) + " Cº"));
        EXPECT_TRUE(esperada.endsWith(traduzTextoDoBanco(p.status))) << esperada.toStdString();
        // Forty pixels below the point there is nothing to describe, so the text must be cleared
        // and not linger from the last point.
        move(sobre + QPoint(0, 40));
        EXPECT_TRUE(h->grfHistorico->DicaAtual.isEmpty()) << h->grfHistorico->DicaAtual.toStdString();

        // Numbers on the axes as the user writes them.
        QStringList rotulos;
        for (QGraphicsItem* item : h->grfHistorico->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) rotulos << t->toPlainText();
        // At least one label with a decimal comma must exist; otherwise the next check, that none
        // has a decimal point, would also pass on an axis of whole numbers.
        EXPECT_TRUE(rotulos.filter(QRegularExpression("^-?\\d+,\\d+$")).size() > 0) << rotulos.join(' ').toStdString();
        EXPECT_TRUE(rotulos.filter(QRegularExpression("^-?\\d+\\.\\d+$")).isEmpty()) << rotulos.join(' ').toStdString();

        // At 640 pixels nothing is cut: the legend and the figures wrap, fewer dates show.
        h->resize(640, 560);
        // The new size reaches the layout through pending events, so they are handled before
        // anything is measured.
        QApplication::processEvents();
        EXPECT_EQ(cutTexts(h), QStringList());
        // For a wrapping label, the height its text needs at the present width has to fit in the
        // height it was given.
        for (QLabel* l : {static_cast<QLabel*>(h->lblLegenda), static_cast<QLabel*>(h->lblDesvio)})
            EXPECT_LE(l->heightForWidth(l->contentsRect().width()), l->contentsRect().height()) << l->objectName().toStdString();

        const QString png = pasta.filePath("grafico.png");
        h->SalvaPng(png);
        // Reading the picture back shows that a usable image was written, not just a file. A
        // folder that does not exist must end in an exception, so that a failed save cannot pass
        // for a good one.
        EXPECT_FALSE(QImage(png).isNull());
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList({"grafico.png"})) << "no temporary left";
        EXPECT_THROW(h->SalvaPng(pasta.filePath("nao/existe/grafico.png")), std::runtime_error);

        const auto relatorio = h->Relatorio();
        EXPECT_EQ(relatorio->QuickRep.generate().pages.size(), 1u);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FrotaJanelas, DriftWindowGroupsByVehicleOrBrandAndRefusesAReversedPeriod)
{
    // A default-constructed QLocale is a copy of the current default. That default holds for the
    // whole process, so the guard puts it back even when an assertion leaves the test early. The
    // tolerance caption below is expected with a decimal comma, as in Brazilian Portuguese.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto volta = qScopeGuard([&] { QLocale::setDefault(antes); });
    abre();
    quandoModal([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); }, [&](QWidget* janela) {
        // Closed on every way out, an assertion's included, or the test would wait on it.
        const auto fecha = qScopeGuard([janela] { qobject_cast<TF_Single_Form5*>(janela)->B_Sair->Click(); });
        auto* d = qobject_cast<TF_DesvioSensores*>(janela);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->cxGrid1Level1->GridView(), d->grdVeiculos);
        EXPECT_TRUE(d->Q_DesvioVeiculo->Locate("PLACA", {"ABC-1234"}));
        EXPECT_EQ(d->lblTolerancia->Caption(), "Tolerância da empresa: 1,0 Cº");

        // The choice is set and its click handler is then called directly, so the switch of grids
        // does not hang on whether setting the index counts as a click.
        d->rdgAgrupamento->setItemIndex(1);
        d->rdgAgrupamentoClick(d->rdgAgrupamento);
        EXPECT_EQ(d->cxGrid1Level1->GridView(), d->grdMarcas);
        EXPECT_TRUE(d->grdMarcas->isVisible());
        EXPECT_FALSE(d->grdVeiculos->isVisible()) << "one grouping shows at a time";
        EXPECT_TRUE(d->Q_DesvioMarca->Locate("MARCA", {"CARRIER VECTOR"}));
        const int marcas = d->Q_DesvioMarca->RecordCount();

        // The smallest reversed period: the start lies one day after the end. The refusal has to
        // come before the query is run again, so the brand rows already shown are still there
        // afterwards.
        d->edtInicio->setDate(d->edtFim->date().addDays(1));
        clica(d->B_Atualiza);
        EXPECT_EQ(mensagens.value(0), "A data inicial é posterior à final. Por favor, verifique!");
        EXPECT_EQ(d->Q_DesvioMarca->RecordCount(), marcas) << "the grid keeps its rows";
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(FrotaJanelas, TextsFollowTheLanguage)
{
    abre();
    // Switched while the list is open, so its captions have to change in place, without the list
    // being opened again.
    TsiLangDispatcher::main()->setActiveLanguage(LangEnglish);
    EXPECT_EQ(form->B_Vencimentos->Caption(), "D&ue");
    EXPECT_EQ(form->B_Desvios->Caption(), "D&rift");
    EXPECT_EQ(form->B_Novo->Caption(), "&New") << "the inherited texts change as before";
    quandoModal([&] { form->B_Vencimentos->Click(); }, [&](QWidget* janela) {
        const auto fecha = qScopeGuard([janela] { qobject_cast<TF_Single_Form5*>(janela)->B_Sair->Click(); });
        auto* v = qobject_cast<TF_Vencimentos*>(janela);
        ASSERT_TRUE(v);
        // This window is opened after the switch and so has to come up in English from the start,
        // its grid headings included.
        EXPECT_EQ(v->Caption(), "Measurement Due Dates");
        EXPECT_TRUE(v->lblVencidas->Caption().startsWith("Overdue: "));
        EXPECT_EQ(v->grdVencimentos->GetColumnByFieldName("PLACA")->Caption(), "Plate");
    });
    // The dispatcher is shared, so the language is set back for whatever runs next; the caption
    // checked after it shows that the open list follows in this direction too.
    TsiLangDispatcher::main()->setActiveLanguage(LangPortuguese);
    EXPECT_EQ(form->B_Vencimentos->Caption(), "&Vencimentos");
}

}  // namespace
