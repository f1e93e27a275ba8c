#pragma once
#include "HostOptions.h"
#include "db/Session.h"

// The host's own connection: the one whose handle the library gets.
class HostSession {
public:
    explicit HostSession(const HostOptions& options);  // connects; enables the role when a password is set
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    DbHandle handle() const { return handle_; }
    QString user() const { return user_; }
    bool roleEnabled() const { return roleEnabled_; }

    // The "*BDE*" parameter rows for the library; returns how many.
    int writeParameterRows(const HostOptions& options);

private:
    DbHandle handle_ = 0;
    QString user_;
    bool roleEnabled_ = false;
};

// The connection string without its password, for the SERVER NAME row.
QString conninfoWithoutPassword(const QString& conninfo);
