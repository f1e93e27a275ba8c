#include "Query.h"
#include "Connection.h"
#include "Database.h"
#include "Errors.h"
#include "ResultSet.h"
#include "Value.h"
#include <libpq-fe.h>

TQuery::TQuery(QObject* owner) : TDataSet(owner)
{
    SQL.OnChange = [this] {
        Close();  // a new text is a new statement
        Params.rebuild(parseStatement(SQL.Text()).names);
    };
}

TQuery::~TQuery() = default;

TDatabase* TQuery::database() const { return TDatabase::find(DatabaseName); }

PGresult* TQuery::run()
{
    TDatabase* db = database();
    if (!db) throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(DatabaseName).toStdString());
    PGconn* conn = db->connection();
    const ParsedStatement parsed = parseStatement(SQL.Text());
    std::vector<QVariant> values;
    for (const QString& name : parsed.names) {
        const TParam* param = Params.FindParam(name);
        values.push_back(param ? param->Value() : QVariant());  // never set: null
    }
    return execParsed(conn, parsed, values);
}

std::shared_ptr<ResultSet> TQuery::fetch()
{
    PGresult* result = run();
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        throw EDatabaseError("Error creating cursor handle");
    }
    return std::make_shared<ResultSet>(result);
}

void TQuery::ExecSQL()
{
    Close();
    PGresult* result = run();
    rowsAffected_ = atoi(PQcmdTuples(result));
    PQclear(result);
}
