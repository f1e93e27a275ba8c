#pragma once
#include <stdexcept>
#include <string>

// A statement the server refused, or a connection that failed. `what()` is the
// text the user-facing wording starts from: "<SQLSTATE>: <message>" plus a
// "DETAIL:" line when the server sent one.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

// A text a field or parameter cannot take as its kind of value.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
