#include "ModuleForms.h"

QPointer<QWidget> F_AfericaoTemperaturaVeicular;

namespace {
// Reached from other units' initialisation, so it must exist before them.
ListFormFactory& factory()
{
    static ListFormFactory f;
    return f;
}
}  // namespace

void RegisterListFormFactory(ListFormFactory f) { factory() = std::move(f); }
const ListFormFactory& RegisteredListFormFactory() { return factory(); }
