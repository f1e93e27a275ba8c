#pragma once
#include "Field.h"
#include <QVariant>
#include <vector>

typedef struct pg_result PGresult;

struct ColumnInfo {
    QString name;
    TFieldType type = ftString;
    int size = 0;
    unsigned oid = 0;
};

// Fetched rows as the server sent them; values are converted only when read,
// so a large fetch costs little more than libpq itself.
struct ResultSet {
    explicit ResultSet(PGresult* result);  // takes ownership
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;
    ~ResultSet();

    int rowCount() const;
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;

    PGresult* result;
    std::vector<ColumnInfo> columns;
};

TFieldType fieldTypeOfOid(unsigned oid);
