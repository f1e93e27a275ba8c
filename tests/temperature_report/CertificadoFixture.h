#pragma once
#include "TestDatabase.h"
#include "db/Database.h"
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

// A clone of the demo database; "Data_Base" connects as a suite user with the
// role enabled, "Check" as the superuser to pick demo rows by plain SQL.
class CertificadoTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void conecta(const QString& usuario);
    // Runs on "Data_Base": the session's current company.
    static void empresaDaSessao(int codigo);
    // The first column of the first row, as the superuser.
    QVariant valor(const QString& sql);
    // A listed demo measurement: vehicle temperature 3, a driver with a code,
    // an observation.
    int medicaoExemplo();

    static TestDatabase* server;
    TDatabase db;
    TDatabase check;
};

// vorel-afericao's environment: an empty home and settings file of the run's own, so
// neither the user's nor the workstation's settings reach the tool, and Brazilian
// numbers. The tool picks the offscreen platform by itself.
QProcessEnvironment ambienteDaFerramenta();
// A program's standard output; not finishing or a non-zero exit fails the test.
QString saidaDe(const QString& programa, const QStringList& argumentos);

// The PDF's text as `pdftotext -layout` gives it, every run of blanks and
// line breaks made one blank.
QString textoPdf(const QString& arquivo);
// Whitespace runs made one blank, ends trimmed.
QString normaliza(const QString& texto);
