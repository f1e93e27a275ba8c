#pragma once
#include <stdexcept>

namespace soap {

// A second registration under a taken XML name (or interface name) whose
// content differs from the first.
class RegistrationConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Argument values that the registered operation cannot carry.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace soap
