#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

// An auditor's month of certificates: the measurements of a company that the
// list's search finds (scope, plate) dated in a period, printed one per page in
// one PDF by the certificate's own report, each with its freshly signed code.
namespace LoteCertificados {

// The measurements' identifiers, in date order. Needs the session of "Data_Base".
QList<double> afericoes(double codigoEmpresa, int escopo, const QString& placa, const QDate& inicio, const QDate& fim);

// Writes their certificates to `saida`, calling `progresso(feitos, total)` after
// each one; returns the pages written. A measurement no longer listed when its
// turn comes (deleted meanwhile) gives no page. Database and PDF errors propagate.
int imprime(const QList<double>& ids, double codigoEmpresa, int escopo, QIODevice& saida,
            const std::function<void(int feitos, int total)>& progresso = {});

}  // namespace LoteCertificados
