#pragma once
#include "lang/Lang.h"
#include <QString>
#include <QStringList>

// The change history the server keeps of each measurement (the suite database's
// vorel_fro.historico_afericao): its statements, and how a record's fields read.
namespace HistoricoAfericao {

// What each record of one measurement changed, one row per field, records in
// order: id_historico, data_hora, usuario, operacao, campo, valor_anterior,
// valor_novo (values as the rows' JSON texts). Parameter id. The session sees the
// records of the companies it may use.
QStringList alteracoes();

// The faults of the hash chains: id_historico (null for a measurement without
// history), id_equipamento_ctl_temperatura, falha; the first fault first.
// Parameters empresa and id: a company and a measurement, or null for every
// one the session may use.
QStringList verificacao();

// What a fault of verificacao (ALTERADO, ELO_ROMPIDO, ...) means, for a reader.
QString falha(const QString& codigo, int idioma);

// How many records and measurements the session sees; parameter empresa as above.
QStringList contagem();

// The operation of a record (INCLUSAO, ALTERACAO, EXCLUSAO, INICIAL) for a reader.
QString operacao(const QString& codigo, int idioma);

// A column of the measurement table by its caption in the entry form's words;
// an unknown column keeps its name.
QString legenda(const QString& campo, int idioma);

// A value as the record holds it (JSON text: "-18.5", "2026-05-10",
// "2026-05-10T14:03:22") in the user's words: the locale's decimal separator,
// dates as dd/mm/yyyy. Empty for none.
QString textoValor(const QString& campo, const QString& valor);

}  // namespace HistoricoAfericao
