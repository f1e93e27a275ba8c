/*
 * Loads and unloads a shared library twice and checks that the registries, which outlive it, hold
 * the same counts both times. During unload the library calls back into this program with the
 * number of tables and entries it still has.
 */
#include "soap/DescriptionWriter.h"
#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// 0 is the wanted result, so -1 marks that no report has arrived.
int tablesAtUnload = -1;
int entriesAtUnload = -1;

struct Registrations {
    size_t interfaces = 0, operations = 0, types = 0;
    bool operator==(const Registrations&) const = default;
};

Registrations registrations()
{
    Registrations r;
    r.interfaces = soap::InvokableRegistry::instance().interfaces().size();
    // Summing the operations shows a doubled operation even when the number of interfaces stays
    // the same.
    for (const soap::Interface& i : soap::InvokableRegistry::instance().interfaces()) r.operations += i.operations.size();
    r.types = soap::RemotableTypeRegistry::instance().types().size();
    return r;
}

}  // namespace

// The library finds this function by its unmangled name, so it needs C linkage and default
// visibility.
extern "C" __attribute__((visibility("default"))) void boletoTablesAtUnload(int tables, int entries)
{
    tablesAtUnload = tables;
    entriesAtUnload = entries;
}

// LeakSanitizer checks at exit that nothing the library built outlived it.
TEST(BindingsLibrary, LoadUnloadLoadKeepsOneSetOfRegistrationsAndFreesTheTables)
{
    Registrations first;
    for (int round = 0; round < 2; ++round) {
        void* library = dlopen(BINDINGS_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        const auto entries = reinterpret_cast<int (*)()>(dlsym(library, "boletoEntryCount"));
        const auto failures = reinterpret_cast<int (*)()>(dlsym(library, "serviceLoadFailures"));
        ASSERT_TRUE(entries && failures);
        // One addend for each table, 95 entries in all.
        EXPECT_EQ(entries(), 58 + 1 + 11 + 10 + 15);
        EXPECT_EQ(failures(), 0);
        const Registrations now = registrations();
        EXPECT_EQ(now.interfaces, 10u);
        if (round == 0) first = now;
        EXPECT_EQ(now, first) << "round " << round;

        // Reset in each round, or the second could pass on the first one's report.
        tablesAtUnload = entriesAtUnload = -1;
        dlclose(library);
        // RTLD_NOLOAD yields a handle only for a library still in the process, so null proves the
        // unload.
        EXPECT_EQ(dlopen(BINDINGS_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
        EXPECT_EQ(tablesAtUnload, 0);
        EXPECT_EQ(entriesAtUnload, 0);

        // Every text the registries hold is read again with its unit gone.
        for (const soap::Interface& i : soap::InvokableRegistry::instance().interfaces())
            EXPECT_FALSE(soap::writeDescription(i).isEmpty());
    }
}
