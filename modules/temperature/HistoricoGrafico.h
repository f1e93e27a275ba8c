#pragma once
#include <QChartView>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class QChart;
class QLabel;
class TDataSet;

// One measurement of a vehicle's history: both temperatures (either may be
// null) and the overall result.
struct PontoHistorico {
    int id = 0;
    QDate data;
    QVariant veiculo, termometro;
    QString status;
    // Display minus thermometer, to the hundredth; null unless both are there.
    QVariant diferenca() const;
};

// One of the company's expected ranges, drawn as a band.
struct FaixaTemperatura {
    QString nome;
    QVariant inicio, fim;  // either order, as stored
    QColor cor;
};

// The names the chart shows, in the active language.
struct TextosGrafico {
    QString titulo, veiculo, termometro, eixoTemperatura, eixoData;
};

// The vehicle's rows of a measurement statement (the list's), oldest first (date,
// then identifier); rows without a date are left out, they have no place in time.
QList<PontoHistorico> pontosDoVeiculo(TDataSet& medicoes, int codigoEquipamento);

// The company's three ranges as one measurement row carries them; a range with a
// missing bound is left out. Names are "<nome> (a à b Cº)".
QList<FaixaTemperatura> faixasDaEmpresa(TDataSet& medicao, const QStringList& nomes);

// The chart: the bands behind, the vehicle's and the thermometer's temperatures
// over time as lines with their points, a date axis and a Cº axis covering the
// points and the bands. Hovering a point shows dicaDoPonto's text.
QChart* montaGrafico(const QList<PontoHistorico>& pontos, const QList<FaixaTemperatura>& faixas,
                     const TextosGrafico& textos);

// "dd/mm/yyyy", both temperatures and the result, one per line.
QString dicaDoPonto(const PontoHistorico& ponto, const TextosGrafico& textos);

// The legend as text that wraps between its entries, never inside one: each
// range with its bounds and each line, behind a square of its colour.
QString legendaDoGrafico(const QList<FaixaTemperatura>& faixas, const TextosGrafico& textos);

// The history chart as the window shows it: numbers in the user's locale, as many
// dates on the time axis as its width holds, and the hover text of the point under
// the pointer (within a few pixels) as a tool tip.
class TGraficoHistorico : public QChartView {
    Q_OBJECT
public:
    explicit TGraficoHistorico(QWidget* parent = nullptr);

    void mostra(const QList<PontoHistorico>& pontos, const QList<FaixaTemperatura>& faixas, const TextosGrafico& textos);
    // The hover text shown now; empty while the pointer is on no point.
    QString DicaAtual;
    // Where a history point is drawn, in the view's coordinates (null for a missing
    // temperature): what the pointer has to reach.
    QPoint posicaoDoPonto(int indice, bool termometro) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustaDatas();
    QList<PontoHistorico> pontos_;
    TextosGrafico textos_;
};
