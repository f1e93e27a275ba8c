/*
 * Tallies a due list by state in one pass of its cursor.
 */
#include "Vencimentos.h"
#include "FrotaSql.h"
#include "db/DataSet.h"

ContagemSituacoes contaSituacoes(TDataSet& vencimentos)
{
    ContagemSituacoes contagem;
    for (vencimentos.First(); !vencimentos.Eof(); vencimentos.Next()) {
        switch (vencimentos.FieldByName("situacao").AsInteger()) {
        case FrotaSql::Vencida: ++contagem.vencidas; break;
        case FrotaSql::AVencer: ++contagem.aVencer; break;
        case FrotaSql::EmDia: ++contagem.emDia; break;
        case FrotaSql::Reprovada: ++contagem.reprovadas; break;
        // Any other value counts as never checked, so the five counts add up to the rows visited.
        default: ++contagem.nuncaAferidos; break;
        }
    }
    vencimentos.First();
    return contagem;
}
