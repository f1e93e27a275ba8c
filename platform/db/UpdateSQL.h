#pragma once
#include "SqlLines.h"
#include <QObject>

// The statements that write a cached dataset's changes: ":name" takes the
// row's current value of that field, ":old_name" the value it was fetched
// with.
class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* owner = nullptr) : QObject(owner) {}
    SqlLines InsertSQL;
    SqlLines ModifySQL;
    SqlLines DeleteSQL;
};

// True when a statement holds nothing but comments and blanks: there is
// nothing to send.
bool isOnlyComments(const QString& sql);
