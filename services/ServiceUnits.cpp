#include "ServiceUnits.h"
#include "CargoContracts.h"
#include <cstdio>
#include <exception>

namespace services {

namespace {

// The cargo family's default is the service framework's own placeholder
// namespace; Ravex and PamCard name hosts of their own, which only the
// installation knows (".invalid" can never resolve).
const ServiceUnit kUnits[] = {
    {"WS_CEP", "ISDMCep", nullptr, false, registerWS_CEP},
    {"WSIntegracaoRavex", "SiviraFullWebServiceSoap SiviraFullWebServiceHttpGet SiviraFullWebServiceHttpPost",
     "http://ravex.invalid", true, registerWSIntegracaoRavex},
    {"WSCargas", "ICargas", "http://tempuri.org", false, registerWSCargas},
    {"WSNFe", "INFe", "http://tempuri.org", false, registerWSNFe},
    {"WSCTe", "ICTe", "http://tempuri.org", false, registerWSCTe},
    {"WSMDFe", "IMDFe", "http://tempuri.org", false, registerWSMDFe},
    {"WS_MDE", "ISDM", nullptr, false, registerWS_MDE},
    {"WS_PamCard", "WSTransacional", "http://pamcard.invalid", true, registerWS_PamCard},
};

QStringList& failuresAtLoad()
{
    static QStringList failures;
    return failures;
}

// Runs inside the library's load, before its start-up creates the shared
// forms. A failure cannot leave the load: it is printed and kept for
// `vorel-afericao services`, and the library goes on without that unit.
struct LoadRegistration {
    LoadRegistration()
    {
        try {
            failuresAtLoad() = registerServiceUnits(InstallationSettings::read());
        } catch (const std::exception& e) {
            failuresAtLoad() = QStringList{QStringLiteral("installation settings: %1").arg(QString::fromUtf8(e.what()))};
            failuresAtLoad() += registerServiceUnits(InstallationSettings{});
        }
        for (const QString& failure : failuresAtLoad())
            std::fprintf(stderr, "vorel_afericao: service bindings: %s\n", qPrintable(failure));
    }
} registrationAtLoad;

}  // namespace

std::span<const ServiceUnit> serviceUnits() { return kUnits; }

ServiceAddress serviceAddress(const ServiceUnit& unit, const InstallationSettings& settings)
{
    ServiceAddress address;
    if (unit.defaultHost) {
        address.namespaceHost = QString::fromLatin1(unit.defaultHost);
        address.placeholderHost = unit.hostIsPlaceholder;
    }
    for (const auto& [name, configured] : settings.services) {
        if (name.compare(QLatin1String(unit.name), Qt::CaseInsensitive) != 0) continue;
        if (!configured.namespaceHost.isEmpty() && unit.defaultHost) {
            address.namespaceHost = configured.namespaceHost;
            // "http://host/" and "http://host" name the same host.
            while (address.namespaceHost.endsWith(QLatin1Char('/'))) address.namespaceHost.chop(1);
            address.placeholderHost = false;
        }
        address.endpoint = configured.endpoint;
    }
    return address;
}

const ServiceUnit* unitOfInterface(const QString& interfaceName)
{
    for (const ServiceUnit& unit : kUnits)
        if (QString::fromLatin1(unit.interfaces).split(QLatin1Char(' ')).contains(interfaceName)) return &unit;
    return nullptr;
}

QStringList registerServiceUnits(const InstallationSettings& settings)
{
    QStringList failures;
    for (const ServiceUnit& unit : kUnits) {
        try {
            unit.registerUnit(serviceAddress(unit, settings));
        } catch (const std::exception& e) {
            failures << QStringLiteral("%1: %2").arg(QLatin1String(unit.name), QString::fromUtf8(e.what()));
        }
    }
    return failures;
}

const QStringList& loadFailures() { return failuresAtLoad(); }

std::vector<CatalogueCount> catalogueCounts()
{
    std::vector<CatalogueCount> counts = cargo::catalogueCounts();
    for (const CatalogueCount& c : ravexCatalogueCounts()) counts.push_back(c);
    return counts;
}

}  // namespace services
