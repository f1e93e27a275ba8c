#pragma once
#include <QStringList>
#include <stdexcept>

// A command line the tool cannot run: the message and the usage line go to
// stderr, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One subcommand: its usage line and its body, given the arguments after
// the subcommand's name; returns the exit status.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& arguments);
};

int runExport(const QStringList& arguments);
extern const char* const kExportUsage;

int runCertificate(const QStringList& arguments);
extern const char* const kCertificateUsage;

int runDue(const QStringList& arguments);
extern const char* const kDueUsage;

int runDrift(const QStringList& arguments);
extern const char* const kDriftUsage;

int runHistory(const QStringList& arguments);
extern const char* const kHistoryUsage;

int runVerify(const QStringList& arguments);
extern const char* const kVerifyUsage;

int runServices(const QStringList& arguments);
extern const char* const kServicesUsage;

// The manual page's texts beside the synopsis (main.cpp prints them for --help).
extern const char* const kCommandsHelp;
extern const char* const kExitStatusHelp;
