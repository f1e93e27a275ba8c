#pragma once
#include "db/internal/Connection.h"
#include <QByteArray>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

// A statement as the access layer sends it: the text with $n markers, the
// parameter names in the order of n, and their types (0 lets the server type the
// value from its context; a name found only inside comments travels as text).
struct LoadSql {
    QByteArray text;
    QStringList names;
    std::vector<PgType> types;

    static LoadSql fromText(const QString& text);
    // The values for the names, looked up without regard to case; a name not in the
    // map is NULL.
    std::vector<std::optional<QByteArray>> values(const QVariantMap& byName) const;
};

// The statements a workstation of the measurement module sends, taken from the
// module and the library (never copied here).
struct LoadStatements {
    LoadSql rights;           // the list's and the entry form's rights
    LoadSql parameters;       // the company's ranges, read by every search
    LoadSql list;             // the measurement list in its scope, no plate
    int listScope = 0;
    LoadSql certificate;      // the report's one measurement (scope "latest")
    LoadSql vehicleCheck;     // the entry form's check of the vehicle
    LoadSql nextId, serverTime, logo, user;
    LoadSql insert;           // the save

    // listStatement: the lines of the measurement statement the list runs
    // (today's, or the reference one it is compared with).
    static LoadStatements make(const QStringList& listStatement, int scope);
};
