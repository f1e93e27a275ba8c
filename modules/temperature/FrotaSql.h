#pragma once
#include <QDate>
#include <QStringList>
#include <QVariant>

class TQuery;

// The fleet statements beside the measurement list's: what is due, and how far
// each vehicle's display drifts from the reference thermometer. Their texts are
// the module's SQL files (sql/*.sql), read from the library's resources.
namespace FrotaSql {

// Values of the due list's `situacao`. A failed latest measurement came last and
// keeps its own code; it is listed with the overdue ones.
enum Situacao { Vencida = 1, AVencer = 2, EmDia = 3, NuncaAferido = 4, Reprovada = 5 };

inline constexpr int DiasAvisoPadrao = 7;
inline const QString SecaoEquipamento = QStringLiteral("F_EQUIPAMENTO");

enum Agrupamento { PorVeiculo, PorMarca };

QStringList vencimentos();
QStringList desvioPorVeiculo();
QStringList desvioPorMarca();

// The due list of a company: vehicles in service with their latest measurement
// and state, overdue first; "due within" is `diasAviso` days from today.
void preparaVencimentos(TQuery& query, double codigoEmpresa, int diasAviso);

// The drift figures of a company over a period (a null date takes the
// statement's default: the year up to today). The query holds desvioPorVeiculo()
// or desvioPorMarca(); with a vehicle (per vehicle only) the figures are that
// vehicle's alone.
void preparaDesvio(TQuery& query, double codigoEmpresa, const QDate& inicio, const QDate& fim,
                   const QVariant& codigoEquipamento = {});

}  // namespace FrotaSql
