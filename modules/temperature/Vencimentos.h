#pragma once

class TDataSet;

// How many vehicles of a due list stand in each state (FrotaSql::Situacao).
struct ContagemSituacoes {
    int vencidas = 0;
    int reprovadas = 0;
    int aVencer = 0;
    int emDia = 0;
    int nuncaAferidos = 0;
};

// Counts the rows of an open due list by their `situacao`; the cursor ends on
// the first row.
ContagemSituacoes contaSituacoes(TDataSet& vencimentos);
