#pragma once
#include "DataSet.h"
#include "Params.h"
#include "SqlLines.h"

typedef struct pg_result PGresult;

// A statement on a named database: its lines, its parameters (rebuilt from
// the text at every change, values of remaining names kept), rows when
// opened, ExecSQL for statements without rows.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QString DatabaseName;
    SqlLines SQL;
    TParams Params;
    TParam& ParamByName(const QString& name) const { return Params.ParamByName(name); }

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    TDatabase* database() const override;

protected:
    std::shared_ptr<ResultSet> fetch() override;

private:
    PGresult* run();
    int rowsAffected_ = -1;
};
