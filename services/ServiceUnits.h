#pragma once
#include "Declarations.h"
#include "db/InstallationSettings.h"
#include <QString>
#include <QStringList>
#include <span>

// The eight units of remote service bindings. Each registers its interfaces
// and types with the SOAP runtime when the library loads; nothing in the
// library calls them.
namespace services {

// Where a service lives, from the installation settings or the default.
struct ServiceAddress {
    QString namespaceHost;
    QString endpoint;               // empty: not configured
    bool placeholderHost = false;   // the default stands in for a host nobody configured
};

struct ServiceUnit {
    const char* name;          // the unit, and its settings section "[Service <name>]"
    const char* interfaces;    // what it registers, space-separated
    const char* defaultHost;   // nullptr: its namespaces are fixed names
    bool hostIsPlaceholder;    // the default is no real host
    void (*registerUnit)(const ServiceAddress& address);
};

// In the order the library loads them.
std::span<const ServiceUnit> serviceUnits();

ServiceAddress serviceAddress(const ServiceUnit& unit, const InstallationSettings& settings);
const ServiceUnit* unitOfInterface(const QString& interfaceName);

// Registers every unit in order; a unit that fails does not stop the next.
// Returns the failures' messages.
QStringList registerServiceUnits(const InstallationSettings& settings);

// The failures of the registration made when the library loaded.
const QStringList& loadFailures();

// What the contracts count and the bindings could not name, for a report.
std::vector<CatalogueCount> catalogueCounts();
std::vector<CatalogueCount> ravexCatalogueCounts();

// The seven operations of the platform's remote data-provider protocol, in
// slot order, that both data-provider interfaces begin with.
extern const char* const kDataProviderOperations;

// Each unit's registration.
void registerWS_CEP(const ServiceAddress& address);
void registerWSIntegracaoRavex(const ServiceAddress& address);
void registerWSCargas(const ServiceAddress& address);
void registerWSNFe(const ServiceAddress& address);
void registerWSCTe(const ServiceAddress& address);
void registerWSMDFe(const ServiceAddress& address);
void registerWS_MDE(const ServiceAddress& address);
void registerWS_PamCard(const ServiceAddress& address);

}  // namespace services
