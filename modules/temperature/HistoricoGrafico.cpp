/*
 * Turns measurement rows into a temperature history chart with its legend and hover text.
 * pontosDoVeiculo and faixasDaEmpresa read the data set into plain values, and montaGrafico builds
 * a chart from them without touching the database. TGraficoHistorico::mostra puts that chart in
 * the view and keeps the points and texts, because mouseMoveEvent later maps the same points back
 * to pixels to find the one under the pointer. The points must arrive sorted by date, since the
 * time axis takes its ends from the first and the last.
 */
#include "HistoricoGrafico.h"
#include "Classificacao.h"
#include "TextosDoBanco.h"
#include "db/DataSet.h"
#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// Shared by the lines in montaGrafico and the squares in legendaDoGrafico, so the legend keeps
// matching the chart when a colour changes.
const QColor kCorVeiculo(0, 0, 160);
const QColor kCorTermometro(220, 90, 0);
}  // namespace

// Scaling by 100 before rounding keeps two decimals, and std::round takes halves away from zero:
// 1.125 against 1.25 gives -0.125, then -12.5, then -13, so -0.13.
QVariant PontoHistorico::diferenca() const
{
    if (veiculo.isNull() || termometro.isNull()) return {};
    return std::round((veiculo.toDouble() - termometro.toDouble()) * 100) / 100;
}

// Walks the data set from first to last row, so the caller's cursor is left at the end.
QList<PontoHistorico> pontosDoVeiculo(TDataSet& medicoes, int codigoEquipamento)
{
    QList<PontoHistorico> pontos;
    for (medicoes.First(); !medicoes.Eof(); medicoes.Next()) {
        if (medicoes.FieldByName("codigo_equipamento").AsInteger() != codigoEquipamento) continue;
        if (medicoes.FieldByName("data_conferencia").IsNull()) continue;
        PontoHistorico p;
        p.id = int(medicoes.FieldByName("id_equipamento_ctl_temperatura").AsInteger());
        p.data = medicoes.FieldByName("data_conferencia").AsDateTime().date();
        p.veiculo = medicoes.FieldByName("temperatura_veiculo").Value();
        p.termometro = medicoes.FieldByName("temperatura_termometro").Value();
        p.status = medicoes.FieldByName("status").AsString();
        pontos << p;
    }
    // montaGrafico reads the first and last dates by position, so the order is settled here
    // whatever order the rows came in. The identifier decides between measurements of the same
    // day, which std::sort alone could leave in either order.
    std::sort(pontos.begin(), pontos.end(),
              [](const PontoHistorico& a, const PontoHistorico& b) { return std::tie(a.data, a.id) < std::tie(b.data, b.id); });
    return pontos;
}

// Reads the bounds from the current row. The names pair with the column table by position, and a
// name missing from the list becomes an empty text through value(i) instead of an out-of-range
// access.
QList<FaixaTemperatura> faixasDaEmpresa(TDataSet& medicao, const QStringList& nomes)
{
    const struct {
        const char* inicio;
        const char* fim;
        QColor cor;
    } colunas[] = {{"temperatura_resfriado_ini", "temperatura_resfriado_fim", QColor(80, 170, 255)},
                   {"temperatura_congelado_mi_ini", "temperatura_congelado_mi_fim", QColor(120, 110, 230)},
                   {"temperatura_congelado_me_ini", "temperatura_congelado_me_fim", QColor(60, 190, 170)}};
    QList<FaixaTemperatura> faixas;
    if (medicao.IsEmpty()) return faixas;
    for (int i = 0; i < 3; ++i) {
        const QVariant a = medicao.FieldByName(colunas[i].inicio).Value();
        const QVariant b = medicao.FieldByName(colunas[i].fim).Value();
        if (a.isNull() || b.isNull()) continue;
        // The three texts go into one arg call, so a percent sequence inside a range's name is not
        // taken for a later placeholder. The bounds stay in stored order here; montaGrafico sorts
        // them when drawing.
        faixas << FaixaTemperatura{QCoreApplication::translate("HistoricoGrafico", "%1 (%2 à %3 Cº)")
                                       .arg(nomes.value(i), Classificacao::textoNumero(a), Classificacao::textoNumero(b)),
                                   a, b, colunas[i].cor};
    }
    return faixas;
}

// A missing temperature shows as a dash, so the tip has four lines for either kind of point.
// mouseMoveEvent also compares this text to tell whether the tip has changed.
QString dicaDoPonto(const PontoHistorico& ponto, const TextosGrafico& textos)
{
    const auto temperatura = [](const QVariant& t) {
        return t.isNull() ? QStringLiteral("—") : Classificacao::textoNumero(t) + QString::fromUtf8(" Cº");
    };
    return ponto.data.toString("dd/MM/yyyy") + "\n" + textos.veiculo + ": " + temperatura(ponto.veiculo) + "\n"
           + textos.termometro + ": " + temperatura(ponto.termometro) + "\n" + traduzTextoDoBanco(ponto.status);
}

QString legendaDoGrafico(const QList<FaixaTemperatura>& faixas, const TextosGrafico& textos)
{
    const auto entrada = [](const QColor& cor, const QString& nome) {
        // Escaping has to come before the spaces are replaced, or the ampersand of each inserted
        // nbsp would itself be escaped and show as text.
        QString texto = nome.toHtmlEscaped();
        texto.replace(' ', QStringLiteral("&nbsp;"));
        return QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(cor.name(), texto);
    };
    QStringList entradas;
    for (const FaixaTemperatura& f : faixas) entradas << entrada(f.cor, f.nome);
    entradas << entrada(kCorVeiculo, textos.veiculo) << entrada(kCorTermometro, textos.termometro);
    // The separator ends in the one ordinary space, which is where a line may break.
    return entradas.join(QStringLiteral("&nbsp;&nbsp;&nbsp; "));
}

namespace {

// The date axis counts in milliseconds since the epoch. Points, bands and axis limits all use the
// local start of the day, so equal dates fall on the same x.
qint64 instante(const QDate& data) { return data.startOfDay().toMSecsSinceEpoch(); }

// The member pointer chooses which temperature to plot, so both lines share this code. A null
// temperature adds no point, and the line then joins its neighbours directly.
QLineSeries* linha(const QString& nome, const QColor& cor, const QList<PontoHistorico>& pontos,
                   QVariant PontoHistorico::*temperatura, QList<int>& indices)
{
    auto* serie = new QLineSeries;
    serie->setName(nome);
    QPen caneta(cor, 2);
    serie->setPen(caneta);
    serie->setPointsVisible(true);
    for (int i = 0; i < pontos.size(); ++i) {
        const QVariant& t = pontos[i].*temperatura;
        if (t.isNull()) continue;
        serie->append(double(instante(pontos[i].data)), t.toDouble());
        indices << i;
    }
    return serie;
}

}  // namespace

// The caller owns the returned chart. Bands are added before the lines so that the lines are drawn
// over them.
QChart* montaGrafico(const QList<PontoHistorico>& pontos, const QList<FaixaTemperatura>& faixas,
                     const TextosGrafico& textos)
{
    auto* grafico = new QChart;
    grafico->setTitle(textos.titulo);
    // The legend is the window's own, which wraps instead of eliding names.
    grafico->legend()->hide();
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale());

    // Without points the axis centres on today, so the bands still have a span to cover.
    QDate primeira = pontos.isEmpty() ? QDate::currentDate() : pontos.first().data;
    QDate ultima = pontos.isEmpty() ? QDate::currentDate() : pontos.last().data;
    // Five days of margin on both sides keep the end points off the frame and give a lone
    // measurement a real span: one on 10 March gets an axis from 5 to 15 March.
    primeira = primeira.addDays(-5);
    ultima = ultima.addDays(5);

    double minimo = 0, maximo = 0;
    bool algum = false;
    // The first value replaces both limits instead of being compared with their initial zeros.
    // Otherwise values from -18 to -12 would stretch the axis up to 0.
    const auto abrange = [&](double v) {
        minimo = algum ? std::min(minimo, v) : v;
        maximo = algum ? std::max(maximo, v) : v;
        algum = true;
    };

    auto* eixoX = new QDateTimeAxis;
    eixoX->setFormat("dd/MM/yy");
    eixoX->setTitleText(textos.eixoData);
    eixoX->setTickCount(8);
    auto* eixoY = new QValueAxis;
    eixoY->setTitleText(textos.eixoTemperatura);
    // The axes must belong to the chart before a series can be attached to them, and the same
    // holds for the series, hence addSeries before attachAxis below.
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);

    for (const FaixaTemperatura& f : faixas) {
        // The bounds may be stored in either order, as with frozen ranges written -12 to -18, so
        // the lower and upper edges are sorted out here.
        const double a = std::min(f.inicio.toDouble(), f.fim.toDouble());
        const double b = std::max(f.inicio.toDouble(), f.fim.toDouble());
        auto* superior = new QLineSeries;
        auto* inferior = new QLineSeries;
        // Two points per edge are enough, because the band is level and runs the whole width of
        // the date axis.
        for (const QDate& d : {primeira, ultima}) {
            superior->append(double(instante(d)), b);
            inferior->append(double(instante(d)), a);
        }
        auto* faixa = new QAreaSeries(superior, inferior);
        faixa->setName(f.nome);
        QColor preenchimento = f.cor;
        // A faint fill lets overlapping bands and the grid show through.
        preenchimento.setAlpha(55);
        faixa->setBrush(preenchimento);
        QColor borda = f.cor;
        borda.setAlpha(120);
        faixa->setPen(QPen(borda, 1));
        grafico->addSeries(faixa);
        faixa->attachAxis(eixoX);
        faixa->attachAxis(eixoY);
        abrange(a);
        abrange(b);
    }

    // Which history point each series point stands for, for the hover text.
    QList<int> indicesVeiculo, indicesTermometro;
    auto* veiculo = linha(textos.veiculo, kCorVeiculo, pontos, &PontoHistorico::veiculo, indicesVeiculo);
    auto* termometro = linha(textos.termometro, kCorTermometro, pontos, &PontoHistorico::termometro, indicesTermometro);
    for (QLineSeries* serie : {veiculo, termometro}) {
        grafico->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        for (const QPointF& p : serie->points()) abrange(p.y());
    }

    eixoX->setRange(primeira.startOfDay(), ultima.startOfDay());
    // Whole degrees with one to spare: values from -18.4 to 4.2 give -20 to 6. applyNiceNumbers
    // then adjusts these limits to round tick values, so it has to follow setRange.
    if (algum) eixoY->setRange(std::floor(minimo) - 1, std::ceil(maximo) + 1);
    eixoY->applyNiceNumbers();
    return grafico;
}

TGraficoHistorico::TGraficoHistorico(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // Mouse events reach the viewport, and without tracking they would come only while a button is
    // held, so hovering would show nothing.
    viewport()->setMouseTracking(true);
}

void TGraficoHistorico::mostra(const QList<PontoHistorico>& pontos, const QList<FaixaTemperatura>& faixas,
                               const TextosGrafico& textos)
{
    pontos_ = pontos;
    textos_ = textos;
    // setChart hands the previous chart back to the caller, so it is kept here and deleted once
    // the new one is in place.
    QChart* anterior = chart();
    setChart(montaGrafico(pontos, faixas, textos));
    delete anterior;
    // The remembered text belongs to the old chart; left in place, it could stop an identical tip
    // from being shown on the new one.
    DicaAtual.clear();
    // The new date axis starts with a fixed number of ticks and needs fitting to the present
    // width, as no resize event need follow.
    ajustaDatas();
}

// Goes from values to chart, to scene, to view coordinates, the last being those of the mouse
// events. The index must be valid for the points given to mostra.
QPoint TGraficoHistorico::posicaoDoPonto(int indice, bool termometro) const
{
    const PontoHistorico& p = pontos_.at(indice);
    const QVariant& t = termometro ? p.termometro : p.veiculo;
    if (t.isNull() || !chart() || chart()->series().isEmpty()) return {};
    const QList<QAbstractSeries*> series = chart()->series();
    // The last series serves for both temperatures, because every series shares the same two axes
    // and therefore the same mapping.
    const QPointF naCena = chart()->mapToPosition(QPointF(double(instante(p.data)), t.toDouble()), series.last());
    return mapFromScene(chart()->mapToScene(naCena));
}

void TGraficoHistorico::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    // The nearest point within reach of the pointer, either line.
    const QPoint onde = event->position().toPoint();
    int melhor = -1;
    // Distances are compared squared, which saves the root. Starting at 65 with a strict
    // comparison accepts up to 8 pixels: an offset of 5 and 6 gives 61 and counts, 6 and 6 gives
    // 72 and does not. On a tie the earlier point stays.
    int distancia = 8 * 8 + 1;
    for (int i = 0; i < pontos_.size(); ++i)
        for (bool termometro : {false, true}) {
            const QPoint p = posicaoDoPonto(i, termometro);
            if (p.isNull()) continue;
            const QPoint d = p - onde;
            if (d.x() * d.x() + d.y() * d.y() < distancia) {
                distancia = d.x() * d.x() + d.y() * d.y();
                melhor = i;
            }
        }
    const QString dica = melhor >= 0 ? dicaDoPonto(pontos_.at(melhor), textos_) : QString();
    // While the text is unchanged the tip is left alone, rather than shown again at every pixel of
    // movement.
    if (dica == DicaAtual) return;
    DicaAtual = dica;
    if (dica.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), dica, this);
}

void TGraficoHistorico::leaveEvent(QEvent* event)
{
    QChartView::leaveEvent(event);
    // Forgetting the text lets the tip appear again when the pointer comes back to the same point.
    DicaAtual.clear();
    QToolTip::hideText();
}

void TGraficoHistorico::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    ajustaDatas();
}

void TGraficoHistorico::ajustaDatas()
{
    // A date label wants some 90 pixels: fewer of them on a narrow chart, none cut.
    if (!chart()) return;
    // At 500 pixels this gives 5 dates, at 100 the minimum of 2, which marks both ends, and at
    // 1000 the maximum of 8.
    for (QAbstractAxis* eixo : chart()->axes(Qt::Horizontal))
        if (auto* datas = qobject_cast<QDateTimeAxis*>(eixo)) datas->setTickCount(std::clamp(width() / 90, 2, 8));
}
