#pragma once
#include "Declarations.h"
#include <QString>
#include <vector>

// The data contracts shared by the four cargo-integration units (WSCargas,
// WSNFe, WSCTe, WSMDFe): one service family, one set of types. Each unit
// registers the whole set; the registry keeps one entry per type.
namespace services::cargo {

// The standard data-contract namespace of a dotted path; full URIs pass through.
QString contractNamespace(const QString& path);
extern const char* const kReturnPath;  // "SGT.WebService", the return wrappers' path

const TypeFamily& family();
void registerContracts();

// The four interfaces' shared rules: the return element "<op>Result",
// optional and nillable, in the return wrappers' namespace; records and
// arrays nillable in their type's namespace; scalars nillable; enumerations
// and streams in their namespace with no flags.
soap::Interface buildCargoInterface(const InterfaceDecl& decl);

std::vector<CatalogueCount> catalogueCounts();

}  // namespace services::cargo
