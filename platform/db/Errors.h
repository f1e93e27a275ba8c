#pragma once
#include <stdexcept>
#include <string>

// What kind of refusal a server error is, from its SQLSTATE, so that a form
// can decide without reading the server's text.
enum class TDbErrorKind {
    Other,
    ConnectionLost,       // class 08; 57P01-57P03 (the server ended or refuses the session)
    UniqueViolation,      // 23505
    ForeignKeyViolation,  // 23503
    NotNullViolation,     // 23502
    CheckViolation,       // 23514
    PermissionDenied,     // 42501 (privileges, row-level security), class 28 (a refused login or role password)
    RaisedByServer,       // class P0: RAISE in the server's own code
};

TDbErrorKind errorKindOf(const std::string& sqlState);

// A statement the server refused, or a connection that failed. `what()` is the
// text the user-facing wording starts from: "<SQLSTATE>: <message>" plus a
// "DETAIL:" line when the server sent one.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }
    TDbErrorKind kind() const { return errorKindOf(sqlState_); }

private:
    std::string sqlState_;
};

// One type per kind, for code that catches only what it can handle.
template <TDbErrorKind Kind>
class EDatabaseErrorOf : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};
using EConnectionLost = EDatabaseErrorOf<TDbErrorKind::ConnectionLost>;
using EUniqueViolation = EDatabaseErrorOf<TDbErrorKind::UniqueViolation>;
using EForeignKeyViolation = EDatabaseErrorOf<TDbErrorKind::ForeignKeyViolation>;
using ENotNullViolation = EDatabaseErrorOf<TDbErrorKind::NotNullViolation>;
using ECheckViolation = EDatabaseErrorOf<TDbErrorKind::CheckViolation>;
using EPermissionDenied = EDatabaseErrorOf<TDbErrorKind::PermissionDenied>;
using ERaisedByServer = EDatabaseErrorOf<TDbErrorKind::RaisedByServer>;

// Throws the type that the state's kind calls for.
[[noreturn]] void throwDatabaseError(const std::string& message, const std::string& sqlState);

// A text a field or parameter cannot take as its kind of value.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
