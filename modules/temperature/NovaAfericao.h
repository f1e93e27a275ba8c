#pragma once
#include <QString>
#include <array>
#include <optional>

class TDataSet;

// The three temperature ranges of a measurement row, in the order chilled,
// frozen internal market, frozen export market.
struct FaixaAfericao {
    QString inicio, fim;  // the row's copies of the range bounds
    QString descricao;    // expected-range text
    QString status;       // per-range result
};
const std::array<FaixaAfericao, 3>& FaixasAfericao();

// The defaults of a new measurement row, in this order: the next identifier
// of the measurement sequence, the company, type 1 ("Carreta"), the server's
// time as finishing time, the inspection interval and the six bounds from the
// company's parameter row, and the three expected-range texts. Errors (an
// unreadable sequence) propagate.
void PreencheNovaAfericao(TDataSet& linha, double empresa, TDataSet& parametros);

// For each range, "Aprovado" or "Reprovado" of the vehicle temperature into the
// row's per-range result and the expected range with its deviation into the
// range's text; the approvals in range order. The temperature is the row's, or
// the one being typed when given. While the row is not being edited nothing is
// written; nothing is returned while the temperature is empty.
std::optional<std::array<bool, 3>> AvaliaFaixas(TDataSet& linha, std::optional<double> digitada = std::nullopt);
