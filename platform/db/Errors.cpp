/*
 * Maps a server's SQLSTATE to an error kind and throws the exception type for that kind. Both the
 * thrown type and kind() rest on errorKindOf, so they agree.
 */
#include "Errors.h"

TDbErrorKind errorKindOf(const std::string& state)
{
    // A state that is not five characters, such as the empty one of an error without a state, has
    // no class to read.
    if (state.size() != 5) return TDbErrorKind::Other;
    const std::string cls = state.substr(0, 2);
    if (cls == "08" || state == "57P01" || state == "57P02" || state == "57P03") return TDbErrorKind::ConnectionLost;
    // Whole classes are matched by their first two characters, so P0001 counts here, while 42501
    // below is the only code of its class singled out.
    if (cls == "P0") return TDbErrorKind::RaisedByServer;
    if (cls == "28") return TDbErrorKind::PermissionDenied;
    if (state == "23505") return TDbErrorKind::UniqueViolation;
    if (state == "23503") return TDbErrorKind::ForeignKeyViolation;
    if (state == "23502") return TDbErrorKind::NotNullViolation;
    if (state == "23514") return TDbErrorKind::CheckViolation;
    if (state == "42501") return TDbErrorKind::PermissionDenied;
    return TDbErrorKind::Other;
}

void throwDatabaseError(const std::string& message, const std::string& state)
{
    switch (errorKindOf(state)) {
    case TDbErrorKind::ConnectionLost: throw EConnectionLost(message, state);
    case TDbErrorKind::UniqueViolation: throw EUniqueViolation(message, state);
    case TDbErrorKind::ForeignKeyViolation: throw EForeignKeyViolation(message, state);
    case TDbErrorKind::NotNullViolation: throw ENotNullViolation(message, state);
    case TDbErrorKind::CheckViolation: throw ECheckViolation(message, state);
    case TDbErrorKind::PermissionDenied: throw EPermissionDenied(message, state);
    case TDbErrorKind::RaisedByServer: throw ERaisedByServer(message, state);
    case TDbErrorKind::Other: break;
    }
    throw EDatabaseError(message, state);
}
