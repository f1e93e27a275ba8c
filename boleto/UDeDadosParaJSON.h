#pragma once
#include <QString>
#include <utility>
#include <vector>

// How a boleto's data in the database corresponds to the fields of a boleto
// registration service's JSON messages. Reference data for the suite's boleto
// integration: built when the library loads, released when it unloads, read
// by nothing in this library.

// How a field is written in the service's JSON.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);
    // A table frees its entries one by one and goes on past one that fails.
    virtual ~TDeDadosParaJSON() noexcept(false) = default;

    // The dataset column; empty when no column feeds the service field.
    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    // The service's JSON field; empty in the three section lists.
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// An unsorted list of (key, owned entry) in insertion order; keys may repeat
// or be empty.
class FieldTable {
public:
    FieldTable() = default;
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;
    ~FieldTable();

    void add(const QString& key, TDeDadosParaJSON* entry);  // takes ownership
    int count() const { return int(entries_.size()); }
    const QString& key(int index) const { return entries_[size_t(index)].first; }
    TDeDadosParaJSON* entry(int index) const { return entries_[size_t(index)].second; }
    // The first entry with the key; nullptr when none has it.
    TDeDadosParaJSON* find(const QString& key) const;
    // Frees every entry in turn; one that fails to free does not keep the
    // others. Returns how many failed.
    int freeEntries();

private:
    std::vector<std::pair<QString, TDeDadosParaJSON*>> entries_;
};

// The five tables: title and payer data (key = column), the printing option,
// and the beneficiary, bank-account and agreement sections (key = field).
// nullptr outside the library's load.
extern FieldTable* CamposTitulo;
extern FieldTable* CamposImpressao;
extern FieldTable* CamposCedente;
extern FieldTable* CamposConta;
extern FieldTable* CamposConvenio;

// What the unit does at load and at unload.
void CriaTabelasBoleto();
void LiberaTabelasBoleto();
