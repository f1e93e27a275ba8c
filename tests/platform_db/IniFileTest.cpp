#include "db/IniFile.h"
#include <gtest/gtest.h>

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

}  // namespace
