#include "HistoricoGrafico.h"
#include "Classificacao.h"
#include "db/DataSet.h"
#include <QAreaSeries>
#include <QChart>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

QVariant PontoHistorico::diferenca() const
{
    if (veiculo.isNull() || termometro.isNull()) return {};
    return std::round((veiculo.toDouble() - termometro.toDouble()) * 100) / 100;
}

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
    std::sort(pontos.begin(), pontos.end(),
              [](const PontoHistorico& a, const PontoHistorico& b) { return std::tie(a.data, a.id) < std::tie(b.data, b.id); });
    return pontos;
}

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
        faixas << FaixaTemperatura{nomes.value(i) + " (" + Classificacao::textoNumero(a) + QString::fromUtf8(" à ")
                                       + Classificacao::textoNumero(b) + QString::fromUtf8(" Cº)"),
                                   a, b, colunas[i].cor};
    }
    return faixas;
}

QString dicaDoPonto(const PontoHistorico& ponto, const TextosGrafico& textos)
{
    const auto temperatura = [](const QVariant& t) {
        return t.isNull() ? QStringLiteral("—") : Classificacao::textoNumero(t) + QString::fromUtf8(" Cº");
    };
    return ponto.data.toString("dd/MM/yyyy") + "\n" + textos.veiculo + ": " + temperatura(ponto.veiculo) + "\n"
           + textos.termometro + ": " + temperatura(ponto.termometro) + "\n" + ponto.status;
}

namespace {

qint64 instante(const QDate& data) { return data.startOfDay().toMSecsSinceEpoch(); }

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

QChart* montaGrafico(const QList<PontoHistorico>& pontos, const QList<FaixaTemperatura>& faixas,
                     const TextosGrafico& textos)
{
    auto* grafico = new QChart;
    grafico->setTitle(textos.titulo);
    grafico->legend()->setAlignment(Qt::AlignBottom);

    QDate primeira = pontos.isEmpty() ? QDate::currentDate() : pontos.first().data;
    QDate ultima = pontos.isEmpty() ? QDate::currentDate() : pontos.last().data;
    primeira = primeira.addDays(-5);
    ultima = ultima.addDays(5);

    double minimo = 0, maximo = 0;
    bool algum = false;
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
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);

    for (const FaixaTemperatura& f : faixas) {
        const double a = std::min(f.inicio.toDouble(), f.fim.toDouble());
        const double b = std::max(f.inicio.toDouble(), f.fim.toDouble());
        auto* superior = new QLineSeries;
        auto* inferior = new QLineSeries;
        for (const QDate& d : {primeira, ultima}) {
            superior->append(double(instante(d)), b);
            inferior->append(double(instante(d)), a);
        }
        auto* faixa = new QAreaSeries(superior, inferior);
        faixa->setName(f.nome);
        QColor preenchimento = f.cor;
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
    auto* veiculo = linha(textos.veiculo, QColor(0, 0, 160), pontos, &PontoHistorico::veiculo, indicesVeiculo);
    auto* termometro =
        linha(textos.termometro, QColor(220, 90, 0), pontos, &PontoHistorico::termometro, indicesTermometro);
    for (QLineSeries* serie : {veiculo, termometro}) {
        grafico->addSeries(serie);
        serie->attachAxis(eixoX);
        serie->attachAxis(eixoY);
        for (const QPointF& p : serie->points()) abrange(p.y());
        const auto indices = serie == veiculo ? indicesVeiculo : indicesTermometro;
        QObject::connect(serie, &QLineSeries::hovered, serie, [serie, indices, pontos, textos](const QPointF& onde, bool dentro) {
            if (!dentro) {
                QToolTip::hideText();
                return;
            }
            const QList<QPointF> pts = serie->points();
            int melhor = -1;
            for (int i = 0; i < pts.size(); ++i)
                if (melhor < 0 || std::abs(pts[i].x() - onde.x()) < std::abs(pts[melhor].x() - onde.x())) melhor = i;
            if (melhor >= 0) QToolTip::showText(QCursor::pos(), dicaDoPonto(pontos[indices.at(melhor)], textos));
        });
    }

    eixoX->setRange(primeira.startOfDay(), ultima.startOfDay());
    if (algum) eixoY->setRange(std::floor(minimo) - 1, std::ceil(maximo) + 1);
    eixoY->applyNiceNumbers();
    return grafico;
}
