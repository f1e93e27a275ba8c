#include "db/IniFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(IniFile, SectionsAndKeysInFileOrder)
{
    const auto sections = parseIni("; settings\r\n[Database]\r\nServerName = host=/tmp dbname=vorel\r\n"
                                   "\r\n# role\r\n[Role]\nVorelUserPassword=a=b;c\n",
                                   "vorel.ini");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, "Database");
    EXPECT_EQ(sections[0].value("servername"), "host=/tmp dbname=vorel");
    EXPECT_EQ(sections[1].value("VorelUserPassword"), "a=b;c") << "only the first '=' splits; ';' is data";
    EXPECT_EQ(sections[1].value("Missing"), "");
}

// The settings hold passwords: an error names the file and line, never the text.
TEST(IniFile, ABadLineIsNamedByNumberOnly)
{
    const struct {
        const char* conteudo;
        const char* linha;
    } casos[] = {
        {"Password=segredo\n", "linha 1"},            // before any section
        {"[Role]\nsegredo sem igual\n", "linha 2"},
        {"[Role]\n=segredo\n", "linha 2"},
    };
    for (const auto& caso : casos) {
        try {
            parseIni(caso.conteudo, "vorel.ini");
            ADD_FAILURE() << caso.conteudo;
        } catch (const std::runtime_error& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find("vorel.ini"), std::string::npos) << texto;
            EXPECT_NE(texto.find(caso.linha), std::string::npos) << texto;
            EXPECT_EQ(texto.find("segredo"), std::string::npos) << texto;
        }
    }
}

// A control character in a key or value (a NUL that would cut a connection string
// where libpq reads it, a line break, an escape) is refused, naming the key and
// the line, never the value.
TEST(IniFile, AControlCharacterIsRefusedNamingTheKey)
{
    const struct {
        QByteArray conteudo;
        const char* mensagem;
    } casos[] = {
        {QByteArray("[Database]\nServerName=host=/x\0dbname=segredo\n", 42), "o valor de ServerName (linha 2)"},
        {"[Role]\r\nVorelUserPassword=segredo\x1b[2J\r\n", "o valor de VorelUserPassword (linha 2)"},
        {"[Database]\nUserName=ana\rsegredo\n", "o valor de UserName (linha 2)"},
        {"[Service WS_CEP]\nEnd\x01point=segredo\n", "o valor de End?point (linha 2)"},
        {"[Database]\nPassword=a\xc2\x85segredo\n", "o valor de Password (linha 2)"},  // NEL, a C1 control
    };
    for (const auto& caso : casos) {
        try {
            parseIni(caso.conteudo, "vorel.ini");
            ADD_FAILURE() << caso.mensagem;
        } catch (const std::runtime_error& e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.mensagem) + " contém um caractere de controle")) << e.what();
            EXPECT_TRUE(texto.contains("vorel.ini")) << e.what();
            EXPECT_FALSE(texto.contains("segredo")) << e.what();
        }
    }
    // Blanks around a value are no part of it; a tab inside one is a control character too.
    EXPECT_EQ(parseIni("[Database]\nServerName=\thost=/x \n", "vorel.ini")[0].value("ServerName"), "host=/x");
}

// Only a regular file of a sane size is read; a FIFO is refused at once
// (nobody may make the program wait for a writer), a huge file without
// reading it.
TEST(IniFile, OnlyARegularFileOfASaneSizeIsRead)
{
    QTemporaryDir dir;
    const QString comum = dir.filePath("vorel.ini"), fifo = dir.filePath("fifo.ini"), grande = dir.filePath("grande.ini");
    {
        QFile f(comum);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nServerName=x\n");
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024));  // sparse: no disk used
    }
    EXPECT_EQ(readIniFile(comum).at(0).value("ServerName"), "x");

    struct Caso { QString caminho; const char* mensagem; };
    const Caso casos[] = {
        {fifo, "não é um arquivo comum"},
        {dir.path(), "não é um arquivo comum"},
        {grande, "maior que 1048576 bytes"},
        {dir.filePath("nenhum.ini"), "No such file"},
    };
    for (const Caso& c : casos) {
        // Run aside, so that a read that blocks fails the test instead of hanging it.
        auto leitura = std::async(std::launch::async, [&] {
            try {
                readIniFile(c.caminho);
                return std::string("read");
            } catch (const std::runtime_error& e) {
                return std::string(e.what());
            }
        });
        if (leitura.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "reading " << c.caminho.toStdString() << " blocks";
            // Lets a reader blocked on the FIFO go; never waits itself.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            continue;
        }
        const std::string texto = leitura.get();
        EXPECT_NE(texto.find(c.mensagem), std::string::npos) << texto;
        EXPECT_NE(texto.find(c.caminho.toStdString()), std::string::npos) << texto;
    }
}

}  // namespace
