#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

class TDataSet;

// Facts of the database session Database1 works in. Each call runs one
// statement on "Data_Base"; nothing is cached.

// The statements of the routines below, for programs that send them on
// connections of their own (bench/load's simulated workstations).
namespace ContextoSql {
extern const QString LogotipoEmpresa;
extern const QString UsuarioBanco;
extern const QString ProximoSequencial;  // parameter :nome, the sequence's name
extern const QString DataHoraServidor;
}  // namespace ContextoSql

// "<Todas>" for a code of zero or less; otherwise the company's name with
// a-z raised (accented letters stay); empty text for an unknown code, a
// fraction or a code beyond the integer range.
QString NomeEmpresa(double codigo);

// The current company's logo; none when there is none or it is no bitmap
// (never fails).
std::optional<QImage> LogotipoEmpresa();

// The user who logged in (not the role the library enables).
QString UsuarioBanco();

// The first column of the row whose keyColumn equals the key, or Null.
// table, column, keyColumn and condition are the caller's fixed SQL texts;
// the key travels as a bound text parameter (null or empty text finds nothing,
// and so does a key the key column's type cannot hold, such as 1.5 or 1e12
// for an integer code).
QVariant BuscaCampo(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& condition, const QVariant& key);

// The session's current company (0 when none is set).
QVariant EmpresaAtual();

// The next value of a sequence ("schema.name"); any failure gives
// "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);

// The server's local date and time, truncated to whole seconds; an error
// when the server's answer cannot be read as one.
QDateTime DataHoraServidor();

// Whether the current record of the dataset holds a change.
bool RegistroModificado(const TDataSet* dataSet);

// Reads and deletes the host's "*BDE*" rows of vorel.vorel_session; returns
// "NAME=value" lines, each ending in CR LF, in the rows' order.
QString LeParametrosSessao();

// The second value when the condition converts to true, else the third;
// EConvertError for a condition that is no Boolean (null, other text).
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
