#pragma once
#include "DataSet.h"
#include "Params.h"
#include "SqlLines.h"

// A statement on a named database: its lines, its parameters (rebuilt from
// the text at every change, values of remaining names kept), rows when
// opened, ExecSQL for statements without rows. With PacketRecords > 0 the
// rows are read through a cursor, a packet at a time.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QString DatabaseName;
    SqlLines SQL;
    TParams Params;
    TParam& ParamByName(const QString& name) { return Params.ParamByName(name); }
    const TParam& ParamByName(const QString& name) const { return Params.ParamByName(name); }

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    TDatabase* database() const override;

protected:
    std::shared_ptr<ResultSet> fetch(bool& more) override;
    bool fetchNext(ResultSet& rows, bool all) override;
    void stopFetching() override;

private:
    class CursorReading;
    TDatabase& requireDatabase() const;
    std::vector<QVariant> paramValues() const;

    ParsedStatement parsed_;  // of the current text: parsed once per change
    std::unique_ptr<CursorReading> cursor_;
    int rowsAffected_ = -1;
};
