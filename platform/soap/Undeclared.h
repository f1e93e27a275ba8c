#pragma once
#include <QString>
#include <vector>

namespace soap {

// Something a registration says exists but does not spell out.
struct Gap {
    enum class Kind { Parameters, ResultType, Members, MemberType, Values, NameSuffix };
    Kind kind;
    QString subject;  // "ICargas.GerarEncaixeRetira", "Viagem {namespace}"
    QString detail;   // what is known, and how much is missing when said
    int missing = -1; // items left out, when the contract's count is known
};

QString gapKindName(Gap::Kind kind);

// Every gap of the process's two registries, interfaces first, in registration order.
std::vector<Gap> undeclared();

}  // namespace soap
