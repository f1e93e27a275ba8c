/*
 * Fills a new measurement row with its defaults and judges a vehicle temperature against the row's
 * three ranges. One shared table names the row fields of each range, so both functions walk the
 * same ranges in the same order. The bounds are first copied from the parameter row into the
 * measurement, and the evaluation reads only those copies, so a later change of the parameters
 * does not reach rows that already exist.
 */
#include "NovaAfericao.h"
#include "Classificacao.h"
#include "data/Contexto.h"
#include "db/DataSet.h"
#include "db/Field.h"

const std::array<FaixaAfericao, 3>& FaixasAfericao()
{
    static const std::array<FaixaAfericao, 3> faixas{{
        {"TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_RESFRIADO_FIM", "DESCRICAO_TEMP_RESFRIADO", "STATUS_RESFRIADO"},
        {"TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM", "DESCRICAO_TEMP_CONGELADO_MI",
         "STATUS_CONGELADO_MI"},
        {"TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM", "DESCRICAO_TEMP_CONGELADO_ME",
         "STATUS_CONGELADO_ME"},
    }};
    return faixas;
}

void PreencheNovaAfericao(TDataSet& linha, double empresa, TDataSet& parametros)
{
    linha.FieldByName("ID_EQUIPAMENTO_CTL_TEMPERATURA")
        .setValue(ProximoSequencial("VOREL_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA"));
    linha.FieldByName("CODIGO_EMPRESA").setValue(empresa);
    linha.FieldByName("TIPO_EQUIPAMENTO").setValue(1);
    linha.FieldByName("data_hora_finalizacao").setValue(DataHoraServidor());
    linha.FieldByName("QUANTIDADE_DIAS_INSPECAO").setValue(parametros.FieldByName("QUANTIDADE_DIAS_INSPECAO").Value());
    for (const FaixaAfericao& faixa : FaixasAfericao()) {
        linha.FieldByName(faixa.inicio).setValue(parametros.FieldByName(faixa.inicio).Value());
        linha.FieldByName(faixa.fim).setValue(parametros.FieldByName(faixa.fim).Value());
    }
    // The texts are built from the bounds the loop above has just written to the row, so this loop
    // has to run second.
    for (const FaixaAfericao& faixa : FaixasAfericao())
        linha.FieldByName(faixa.descricao)
            .setValue(Classificacao::faixaEsperada(linha.FieldByName(faixa.inicio).Value(),
                                                    linha.FieldByName(faixa.fim).Value()));
}

std::optional<std::array<bool, 3>> AvaliaFaixas(TDataSet& linha, std::optional<double> digitada)
{
    std::array<bool, 3> aprovadas{};
    TField* temperatura = &linha.FieldByName("TEMPERATURA_VEICULO");
    // A typed value wins over the stored one. Returning nothing differs from returning three
    // failures: a missing temperature is not a rejected one.
    if (!digitada && temperatura->IsNull()) return std::nullopt;
    const double valor = digitada ? *digitada : temperatura->AsFloat();
    for (size_t i = 0; i < aprovadas.size(); ++i) {
        const FaixaAfericao& faixa = FaixasAfericao()[i];
        const QVariant inicio = linha.FieldByName(faixa.inicio).Value(), fim = linha.FieldByName(faixa.fim).Value();
        // The verdicts are independent of each other: with ranges 0 to 7 and 5 to 10, a value of 6
        // passes both.
        aprovadas[i] = Classificacao::dentroDaFaixa(valor, inicio, fim);
        // The display copies are written only while the row is being edited; a
        // saved row shows what the database computed. Verdict and deviation go
        // together, so the form never shows one of them stale.
        if (linha.State() == dsEdit || linha.State() == dsInsert) {
            linha.FieldByName(faixa.status).setValue(aprovadas[i] ? Classificacao::Aprovado : Classificacao::Reprovado);
            linha.FieldByName(faixa.descricao).setValue(Classificacao::faixaComVariacao(valor, inicio, fim));
        }
    }
    return aprovadas;
}
