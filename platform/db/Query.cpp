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

TQuery::~TQuery()
{
    if (TDatabase* db = database()) db->unregisterDataSet(this);
}

TDatabase* TQuery::database() const { return TDatabase::find(DatabaseName); }

PGresult* TQuery::run()
{
    TDatabase* db = database();
    if (!db) throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(DatabaseName).toStdString());
    PGconn* conn = db->connection();
    const ParsedStatement parsed = parseStatement(SQL.Text());
    std::vector<std::optional<QByteArray>> values;
    std::vector<unsigned> types;
    for (int i = 0; i < parsed.names.size(); ++i) {
        const TParam* param = Params.FindParam(parsed.names[i]);
        const QVariant value = param ? param->Value() : QVariant();  // never set: null
        values.push_back(dbtext::serverText(value));
        unsigned type = 0;
        if (value.typeId() == QMetaType::QByteArray) type = kByteaOid;
        else if (parsed.onlyInComments[size_t(i)]) type = kTextOid;  // nothing to infer a type from
        types.push_back(type);
    }
    return execStatement(conn, parsed.serverText, values, types);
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
