// Linked first into the instrumented bindings library, so it is built
// before and destroyed after the boleto unit: at unload it reports what the
// tables hold once the unit's finalization has run.
#include "boleto/UDeDadosParaJSON.h"
#include "services/ServiceUnits.h"

extern "C" void boletoTablesAtUnload(int tables, int entries);

namespace {

FieldTable* const* const kTables[] = {&CamposTitulo, &CamposImpressao, &CamposCedente, &CamposConta, &CamposConvenio};

int liveTables()
{
    int n = 0;
    for (FieldTable* const* table : kTables) n += *table ? 1 : 0;
    return n;
}

int liveEntries()
{
    int n = 0;
    for (FieldTable* const* table : kTables) n += *table ? (*table)->count() : 0;
    return n;
}

struct UnloadProbe {
    ~UnloadProbe() { boletoTablesAtUnload(liveTables(), liveEntries()); }
} probe;

}  // namespace

extern "C" __attribute__((visibility("default"))) int boletoEntryCount() { return liveEntries(); }
extern "C" __attribute__((visibility("default"))) int serviceLoadFailures()
{
    return int(services::loadFailures().size());
}
