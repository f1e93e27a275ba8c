#pragma once
#include "PlainConnection.h"
#include "TestDatabase.h"
#include <gtest/gtest.h>

// A suite of tests on one fresh test database, with a superuser's plain connection
// to it for what no suite user may do.
class SuiteServerTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new TestDatabase;
        admin = new PlainConnection(server->conninfo("postgres"));
    }
    static void TearDownTestSuite()
    {
        delete admin;
        delete server;
        admin = nullptr;
        server = nullptr;
    }
    inline static TestDatabase* server = nullptr;
    inline static PlainConnection* admin = nullptr;
};
