#pragma once
#include "Connection.h"
#include "db/Field.h"
#include <QVariant>
#include <vector>

struct ColumnInfo {
    QString name;
    TFieldType type = ftString;
    int size = 0;
    unsigned oid = 0;
};

// Fetched rows as the server sent them, in one result or in several read one
// after the other; values are converted only when read, so a large fetch
// costs little more than libpq itself.
class ResultSet {
public:
    explicit ResultSet(PgResult result);  // the first (or only) part: fixes the columns
    void append(PgResult more);           // rows read later, same columns
    void dropRows();                      // lets go of every row; the columns stay

    int rowCount() const { return rows_; }
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;

    std::vector<ColumnInfo> columns;

private:
    // The part holding a row, and the row's place in it.
    std::pair<PGresult*, int> locate(int row) const;

    std::vector<PgResult> parts_;
    std::vector<int> firstRows_;  // per part, the row it starts at
    int rows_ = 0;
};

TFieldType fieldTypeOfOid(unsigned oid);
