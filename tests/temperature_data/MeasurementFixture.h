#pragma once
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// A cloned suite database with a few companies, vehicles and measurements of
// the tests' own, and a database component "Data_Base" connected as a suite
// user with the role enabled, as the library connects by itself.
class MeasurementTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The list's search (sections switched as the list does) or, with an id,
    // the report's fetch; rows keyed by measurement id.
    std::unique_ptr<TQuery> lista(double empresa, int escopo, const QString& placa = {});
    std::unique_ptr<TQuery> relatorio(double empresa, int escopo, double id);
    static std::map<int, QVariantMap> porId(TQuery& query);
    static QList<int> ids(TQuery& query);

    static TestDatabase* server;
    static QDate hoje;  // the server's current date
    TDatabase db;
};

