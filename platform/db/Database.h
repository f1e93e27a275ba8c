#pragma once
#include "Session.h"
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class TDataSet;

// A named way to the server. Queries name it (without regard to case) and
// run through it: either on a handle lent by somebody else, or on a
// connection it opens by itself from its parameter list when a query first
// needs it.
class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    QString DatabaseName;
    QString SessionName = "Default";
    bool LoginPrompt = false;
    std::function<void(TDatabase*)> AfterConnect;

    // Ordered NAME=value lines; lookup ignores case, the first match wins.
    const QStringList& Params() const { return params_; }
    void setParams(const QStringList& params);  // refused while connected
    QString ParamValue(const QString& name) const;

    DbHandle Handle() const { return handle_; }
    // Attaching checks the handle belongs to the default session and runs
    // nothing; 0 detaches (a lent handle stays open for its owner).
    void setHandle(DbHandle handle);

    bool Connected() const { return handle_ != 0; }
    void Open();   // connect by itself from the parameters, then AfterConnect
    void Close();  // closes its datasets; closes only a connection it opened

    void CloseDataSets();
    int DataSetCount() const { return int(dataSets_.size()); }
    TDataSet* DataSets(int index) const { return dataSets_.at(index); }

    void StartTransaction();
    void Commit();
    void Rollback();
    // A data set still reading rows in its own transaction reads the rest
    // first, so that transaction never counts.
    bool InTransaction() const;

    // The handle to run on; connects by itself when unconnected.
    DbHandle ConnectedHandle();

    // The live database with that name, ignoring case, or null.
    static TDatabase* find(const QString& name);

    void registerDataSet(TDataSet* dataSet);
    void unregisterDataSet(TDataSet* dataSet);

private:

    QStringList params_;
    DbHandle handle_ = 0;
    bool ownsHandle_ = false;
    std::vector<TDataSet*> dataSets_;
};

// A transaction for one piece of work: starts one unless the database has one
// open, and rolls back on destruction unless committed. An open transaction
// is used as is; Commit and the rollback end it too, unless LeaveOpen was
// asked, in which case they end only a transaction this guard started.
class TTransaction {
public:
    enum class OpenOne { EndWithThis, LeaveOpen };
    explicit TTransaction(TDatabase& database, OpenOne open = OpenOne::EndWithThis);
    // For work that sent its BEGIN itself, with its first statements in one
    // round trip: the transaction is this guard's to end.
    struct BegunByCaller {};
    TTransaction(TDatabase& database, BegunByCaller);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    bool ends() const { return started_ || open_ == OpenOne::EndWithThis; }
    TDatabase& database_;
    OpenOne open_;
    bool started_ = false;
    bool done_ = false;
};
