#pragma once
#include "TestDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// One cloned database per test program; the tests' own settings file.
TestDatabase& server();

// A data module whose Database1 connects by itself to the test database
// as the given user, with extra parameter lines.
inline std::unique_ptr<TDataModule_Library> makeModule(const QStringList& extra = {}, const QString& user = "vorel_admin")
{
    auto module = std::make_unique<TDataModule_Library>();
    module->Database1->setParams(QStringList{"SERVER NAME=" + server().conninfo(user)} + extra);
    DataModule_Library = module.get();
    return module;
}

inline QVariant scalar(const QString& sql)
{
    TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.setText(sql);
    query.Open();
    return query.Fields(0)->Value();
}
