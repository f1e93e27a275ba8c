#include "Database.h"
#include "DataSet.h"
#include "Errors.h"
#include "SessionSettings.h"
#include <algorithm>
#include <cstring>
#include "internal/Connection.h"

namespace {

std::vector<TDatabase*>& liveDatabases()
{
    static std::vector<TDatabase*> list;
    return list;
}

}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner) { liveDatabases().push_back(this); }

TDatabase::~TDatabase()
{
    try {
        Close();
    } catch (...) {
        // Destruction must not throw; a failed close leaves nothing to undo.
    }
    auto& list = liveDatabases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TDatabase* TDatabase::find(const QString& name)
{
    for (TDatabase* db : liveDatabases())
        if (db->DatabaseName.compare(name, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

void TDatabase::setParams(const QStringList& params)
{
    if (Connected())
        throw EDatabaseError("Não é possível executar esta operação em um banco de dados conectado");
    params_ = params;
}

QString TDatabase::ParamValue(const QString& name) const
{
    for (const QString& line : params_) {
        const int eq = line.indexOf('=');
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

void TDatabase::setHandle(DbHandle handle)
{
    if (handle == handle_) return;
    if (handle == 0) {
        CloseDataSets();
        if (ownsHandle_) TSession::Default().close(handle_);
        handle_ = 0;
        ownsHandle_ = false;
        return;
    }
    // Refuses a handle of another session, or one whose settings are not ours.
    TSession::Default().checkOwns(handle);
    checkSessionSettings(handle);
    if (Connected()) Close();
    handle_ = handle;
    ownsHandle_ = false;
}

void TDatabase::Open()
{
    if (Connected()) return;
    handle_ = TSession::Default().open(ParamValue("SERVER NAME"), ParamValue("USER NAME"), ParamValue("PASSWORD"));
    ownsHandle_ = true;
    if (AfterConnect) AfterConnect(this);  // a failure leaves the connection open
}

void TDatabase::Close()
{
    CloseDataSets();
    if (ownsHandle_ && handle_) TSession::Default().close(handle_);
    handle_ = 0;
    ownsHandle_ = false;
}

void TDatabase::CloseDataSets()
{
    const auto open = dataSets_;
    for (TDataSet* dataSet : open) dataSet->Close();
}

void TDatabase::registerDataSet(TDataSet* dataSet)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end()) dataSets_.push_back(dataSet);
}

void TDatabase::unregisterDataSet(TDataSet* dataSet)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

DbHandle TDatabase::ConnectedHandle()
{
    if (!Connected()) Open();
    if (!connectionOf(handle_)) throw EConnectionLost("08003: no connection to the server", "08003");
    return handle_;
}

void TDatabase::StartTransaction()
{
    if (InTransaction()) throw EDatabaseError("Já existe uma transação ativa");
    execStatement(connectionOf(ConnectedHandle()), "BEGIN", {});
}

void TDatabase::Commit()
{
    // A transaction that met an error is rolled back by COMMIT: the server
    // answers "ROLLBACK" and no error, and nothing was stored.
    const PgResult result = execStatement(connectionOf(ConnectedHandle()), "COMMIT", {});
    if (std::strcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
        throw EDatabaseError("25P02: A transação foi desfeita pelo servidor por um erro anterior; nada foi gravado.",
                             "25P02");
}

void TDatabase::Rollback() { execStatement(connectionOf(ConnectedHandle()), "ROLLBACK", {}); }

bool TDatabase::InTransaction() const
{
    PGconn* conn = Connected() ? connectionOf(handle_) : nullptr;
    if (conn) readRestOn(conn);
    return conn && PQtransactionStatus(conn) != PQTRANS_IDLE && PQtransactionStatus(conn) != PQTRANS_UNKNOWN;
}

TTransaction::TTransaction(TDatabase& database, OpenOne open) : database_(database), open_(open)
{
    if (database_.InTransaction()) return;
    database_.StartTransaction();
    started_ = true;
}

TTransaction::TTransaction(TDatabase& database, BegunByCaller)
    : database_(database), open_(OpenOne::EndWithThis), started_(true)
{
}

TTransaction::~TTransaction()
{
    if (done_ || !ends()) return;
    try {
        if (database_.InTransaction()) database_.Rollback();
    } catch (const std::exception&) {
        // The error being reported is the first one: a rollback that fails
        // too (the connection is gone) has had the server discard the work.
    }
}

void TTransaction::Commit()
{
    done_ = true;  // a failed commit has ended the transaction: nothing to roll back
    if (ends() && database_.InTransaction()) database_.Commit();
}
