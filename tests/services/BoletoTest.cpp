/*
 * Checks the five global field tables of the boleto code: their sizes, a sample of entries and
 * field types, and how they are released and rebuilt. The first test expects the tables to exist
 * already, and the second frees them and builds them again so that they are left in place. The
 * last test uses a table of its own to show what happens when an entry's destructor throws.
 */
#include "boleto/UDeDadosParaJSON.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Holds the addresses of the global pointers, not their values, because releasing and building
// change those pointers and a copied value would go stale.
FieldTable* const* const kTables[] = {&CamposTitulo, &CamposImpressao, &CamposCedente, &CamposConta, &CamposConvenio};

TEST(Boleto, TablesHoldTheFieldsInOrder)
{
    // Same order as kTables.
    const int sizes[] = {58, 1, 11, 10, 15};
    for (size_t k = 0; k < std::size(kTables); ++k) {
        ASSERT_TRUE(*kTables[k]);
        EXPECT_EQ((*kTables[k])->count(), sizes[k]);
    }
    int emptyKeys = 0;
    for (int i = 0; i < CamposTitulo->count(); ++i) emptyKeys += CamposTitulo->key(i).isEmpty() ? 1 : 0;
    EXPECT_EQ(emptyKeys, 26);
    EXPECT_EQ(CamposTitulo->find("")->NomeColunaAPI(), "TituloCodDesconto");
    EXPECT_EQ(CamposTitulo->entry(0)->NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ(CamposTitulo->entry(57)->NomeColunaAPI(), "TituloTipoCobranca");
    EXPECT_EQ(CamposTitulo->find("CEP")->NomeColunaAPI(), "SacadoEnderecoCep");
    EXPECT_EQ(CamposTitulo->find("SacadoTelefone")->NomeColunaDataSet(), "SacadoTelefone");
    EXPECT_EQ(CamposTitulo->find("NAO_EXISTE"), nullptr);

    QStringList money, integers;
    for (FieldTable* const* table : kTables)
        for (int i = 0; i < (*table)->count(); ++i) {
            const TDeDadosParaJSON* e = (*table)->entry(i);
            if (e->TipoDoCampoJSON() == tpMoney) money << e->NomeColunaDataSet();
            // CamposConvenio is left out because it has integer fields of its own, such as Conta,
            // checked below.
            if (e->TipoDoCampoJSON() == tpInteger && *table != CamposConvenio) integers << e->NomeColunaAPI();
            if (*table != CamposTitulo && *table != CamposImpressao) {
                EXPECT_TRUE(e->NomeColunaDataSet().isEmpty() && e->NomeColunaAPI().isEmpty()) << (*table)->key(i).toStdString();
            }
        }
    EXPECT_EQ(money, QStringList{"VALOR"});
    EXPECT_EQ(integers, QStringList{"TipoImpressao"});
    EXPECT_EQ(CamposConvenio->find("Conta")->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(CamposConta->find("ContaImpressaoAtualizada")->TipoDoCampoJSON(), tpBoolean);
}

TEST(Boleto, ReleasingEmptiesEveryTableAndBuildingAgainRestoresThem)
{
    LiberaTabelasBoleto();
    for (FieldTable* const* table : kTables) EXPECT_EQ(*table, nullptr);
    LiberaTabelasBoleto();  // a second release finds nothing to free
    // Puts the tables back for whatever test runs next.
    CriaTabelasBoleto();
    EXPECT_EQ(CamposTitulo->count(), 58);
    EXPECT_EQ(CamposConvenio->count(), 15);
}

int freed = 0;

struct FailsToFree : TDeDadosParaJSON {
    FailsToFree() : TDeDadosParaJSON("X", "Y", tpString) {}
    // Destructors are noexcept by default, and throwing from one would end the program;
    // noexcept(false) lets the exception reach freeEntries.
    ~FailsToFree() noexcept(false) override { throw std::runtime_error("cannot free"); }
};

struct CountsFree : TDeDadosParaJSON {
    CountsFree() : TDeDadosParaJSON("X", "Y", tpString) {}
    ~CountsFree() override { ++freed; }
};

TEST(Boleto, AnEntryThatFailsToFreeDoesNotKeepTheOthers)
{
    // The failing entry sits between two counting ones, so a count of 2 shows that both were
    // released. freeEntries returns the number of failures, here 1, and leaves the table empty.
    FieldTable table;
    table.add("a", new CountsFree);
    table.add("b", new FailsToFree);
    table.add("c", new CountsFree);
    freed = 0;
    EXPECT_EQ(table.freeEntries(), 1);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(table.count(), 0);
}

}  // namespace
