#pragma once
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class TDBGrid;
class TForm;

// A cloned suite database with a canary table, the database component
// "Data_Base" on it, and the message boxes and the exception hook answered
// and recorded. The connection is the superuser's: a statement smuggled in
// through typed text would have every right, so the canary shows it.
class DialogsTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs `abre`, which must show `form` modally, and `acao` on the form
    // shown; then cancels the form if it is still open.
    static void duranteModal(TForm* form, const std::function<void()>& abre, const std::function<void()>& acao);
    // Types text into a box key by key (any characters, accented ones too).
    static void digita(QWidget* caixa, const QString& texto);
    // A click on a column title, through Qt as the user's.
    static void clicaTitulo(TDBGrid* grid, int coluna);
    // A count through a bound statement of its own (the expectation).
    long long conta(const QString& sql, const QVariantList& valores = {});
    void esperaCanarioIntacto();

    static TestDatabase* server;
    TDatabase db;
    QStringList mensagens;  // message boxes shown
    QStringList erros;      // errors that reached the exception hook
};
