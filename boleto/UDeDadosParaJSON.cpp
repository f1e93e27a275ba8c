/*
 * Builds five lookup tables from constant arrays in this unit and holds them in global pointers. A
 * file-scope object creates them as the library loads and releases them as it unloads; the arrays
 * themselves hold only literals, and the heap copies made from them can be changed through the
 * setters. Each table owns its entries, so a pointer taken from a table is good only until the
 * tables are released or built again. Releasing sets the globals back to nullptr, which lets
 * building and releasing be repeated in either order.
 */
#include "UDeDadosParaJSON.h"

FieldTable* CamposTitulo = nullptr;
FieldTable* CamposImpressao = nullptr;
FieldTable* CamposCedente = nullptr;
FieldTable* CamposConta = nullptr;
FieldTable* CamposConvenio = nullptr;

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon)
{
}

// Nothing may escape from here: a destructor is noexcept by default, so an entry's exception would
// end the program. freeEntries() catches it, and the count of failures is dropped.
FieldTable::~FieldTable() { freeEntries(); }

// Keys are not checked for duplicates. A new entry goes to the end, so with a repeated key find()
// keeps returning the older one and the newer is reached only by index.
void FieldTable::add(const QString& key, TDeDadosParaJSON* entry) { entries_.emplace_back(key, entry); }

// Linear search with an exact, case-sensitive match: "valor" does not find VALOR. An empty key is
// matched like any other, so find("") on CamposTitulo gives the TituloCodDesconto row, the first
// without a column; the later ones have to be reached through entry(index).
TDeDadosParaJSON* FieldTable::find(const QString& key) const
{
    for (const auto& [k, entry] : entries_)
        if (k == key) return entry;
    return nullptr;
}

int FieldTable::freeEntries()
{
    int failed = 0;
    for (auto& [key, entry] : entries_) {
        // Runs at unload, where nobody could take the error: the entry is
        // counted and the next one freed.
        try {
            // The slot is set to nullptr before the destructor runs. If that destructor throws,
            // the list no longer holds the pointer and cannot delete it a second time.
            delete std::exchange(entry, nullptr);
        } catch (...) {
            ++failed;
        }
    }
    // Leaves the table empty but usable. A second call finds nothing and returns 0, which matters
    // because release() calls this and the table's destructor then calls it again.
    entries_.clear();
    return failed;
}

namespace {

// Column → service field. Rows with no column have an empty key.
struct TitleRow {
    const char* column;
    const char* field;
    TJSONTipoCampo kind;
};

// The row order becomes the index order of CamposTitulo. VALOR is the one tpMoney row; the others,
// dates included, are marked tpString.
const TitleRow kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

const TitleRow kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The sections list only the service's field names: the key; column and
// field name stay empty.
struct SectionField {
    const char* name;
    TJSONTipoCampo kind;
};

const SectionField kCedente[] = {
    {"CedenteRazaoSocial", tpString}, {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString}, {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString}, {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString}, {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

const SectionField kConta[] = {
    {"ContaCodigoBanco", tpString}, {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString}, {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString}, {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean}, {"ContaImpressaoAtualizada", tpBoolean},
};

// Field names of the agreement section only; no values are held.
const SectionField kConvenio[] = {
    {"ConvenioNumero", tpString}, {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString}, {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString}, {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString}, {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger}, {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString}, {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString}, {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// N is deduced from the array, so a row added to it enters the table with no count to update. The
// column serves as both key and column name: the VALOR row gives key "VALOR", column "VALOR",
// field "TituloValor" and kind tpMoney.
template <size_t N>
FieldTable* columnTable(const TitleRow (&rows)[N])
{
    auto* table = new FieldTable;
    for (const TitleRow& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        table->add(column, new TDeDadosParaJSON(column, QString::fromLatin1(row.field), row.kind));
    }
    return table;
}

// The entry itself carries only the kind. For ContaAgencia the key is "ContaAgencia" while
// NomeColunaDataSet() and NomeColunaAPI() are both empty, so code walking a section must take the
// name from key(index).
template <size_t N>
FieldTable* sectionTable(const SectionField (&fields)[N])
{
    auto* table = new FieldTable;
    for (const SectionField& field : fields)
        table->add(QString::fromLatin1(field.name), new TDeDadosParaJSON(QString(), QString(), field.kind));
    return table;
}

// Takes the pointer by reference so that the global itself is cleared, not a copy. The entries go
// first, and the table's destructor then meets an empty list.
void release(FieldTable*& table)
{
    if (!table) return;
    table->freeEntries();
    delete std::exchange(table, nullptr);
}

// The unit's initialization and finalization.
struct BoletoUnit {
    // Runs during static initialization, when the five pointers are already nullptr because they
    // are constant-initialized. Static objects of other units may be constructed before this one
    // and would still see nullptr.
    BoletoUnit() { CriaTabelasBoleto(); }
    ~BoletoUnit() { LiberaTabelasBoleto(); }
} unitAtLoad;

}  // namespace

void CriaTabelasBoleto()
{
    // Frees an earlier set before the pointers are overwritten, which would otherwise leak it. On
    // the first call all five are nullptr and release() returns at once.
    LiberaTabelasBoleto();
    CamposTitulo = columnTable(kTitulo);
    CamposImpressao = columnTable(kImpressao);
    CamposCedente = sectionTable(kCedente);
    CamposConta = sectionTable(kConta);
    CamposConvenio = sectionTable(kConvenio);
}

void LiberaTabelasBoleto()
{
    release(CamposTitulo);
    release(CamposImpressao);
    release(CamposCedente);
    release(CamposConta);
    release(CamposConvenio);
}
