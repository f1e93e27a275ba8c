/*
 * Holds the long help texts, the description of the commands and the meaning of the exit statuses,
 * as two constant strings. The synopsis is not here: each command keeps its usage line beside its
 * code. Nothing ties this prose to the option parsers, so a changed option, default or date format
 * has to be changed here by hand as well.
 */
#include "Commands.h"

// A raw string literal: line breaks, indentation and quotes are printed as they stand, and the
// text starts right after the opening parenthesis so that no blank line comes first. It ends at
// the first closing parenthesis followed directly by a double quote, so that pair must not occur
// inside the text. Defaults are spelled out in words here but live in the code, for example
// --scope in ExportOptions, and --within and --by in FleetOptions. A new command that uses the
// database also belongs in the sentence listing those that take --conninfo.
const char* const kCommandsHelp = R"(DESCRIPTION
    Works on the suite's database as the measurement module does, with the
    same settings, for the jobs that need no window.

COMMANDS
    export
        Writes the rows the measurement list shows, every column, in UTF-8:
        CSV per RFC 4180 (--format csv, the default) or a JSON array (--format
        json), as the rows come from the server; for an auditor's month of
        checks. --company N picks the company (required); --scope latest
        (default) keeps each vehicle's latest measurement, all keeps every one;
        --plate P one plate; --id N one measurement; --from DATE and --to DATE
        (yyyy-mm-dd or dd/mm/yyyy, either or both) only the rows whose
        measurement date falls in that period, ordered by date.
    certificate
        Writes the one-page certificate of measurement --id N as the PDF file
        --pdf FILE, as the list prints it. --company N and --scope narrow what
        is found, as in the list. With --company N --from DATE --to DATE (and
        --plate P, --scope) it writes the certificates of every measurement of
        the company dated in that period into one PDF, one per page in date
        order, each with its own signed code; the count goes to the standard
        error as it runs, and the file appears only when it is whole.
    due
        Writes the due list of company --company N: every vehicle of the
        company in service with its latest measurement, next due date, days
        left, result and state (1 overdue, 2 due within --within DAYS, 7 by
        default, 3 valid, 4 never measured, 5 failed: the latest check approved
        no load), overdue and failed first; CSV or JSON. The count per state
        goes to the standard error.
    drift
        Writes how far the vehicles' displays drift from the reference
        thermometer in company --company N between --from and --to (dates as
        yyyy-mm-dd or dd/mm/yyyy; by default the year up to today): per vehicle
        (--by vehicle, the default) or per refrigeration-unit brand (--by
        brand), the count, mean and largest difference, how many exceed the
        company's tolerance and the trend in Cº per 30 days; CSV or JSON.
    history
        --id N lists what each change of measurement N changed, field by
        field (when, who logged in, old -> new; --format csv or json for the
        rows); --verify checks the hash chains of the history the database
        keeps, of every company you may use or of --company N, and exits 1
        naming the first broken record when one was altered or removed.
    verify
        Checks the text of a certificate's QR code (as a phone's scanner or
        zbarimg reads it; - reads it from the standard input): whether this
        database signed it, and whether the measurement still holds the
        plate, date, vehicle temperature and results it shows, naming what
        changed since and pointing to its history. Exits 1 when the text is
        not valid, comes from another database, or the measurement changed.
    services
        Shows the remote service bindings the library registers when it
        loads: every interface, one interface's operations, its WSDL, or the
        request envelope of one operation; --missing lists what the service
        contracts name but do not spell out. Needs no database.
    export, certificate, due, drift, history and verify take --conninfo CONNINFO, a libpq connection string
    used instead of ServerName of the settings.

OUTPUT
    --output and --pdf write a regular file whole or not at all, under a
    temporary name, keeping the owner and mode of the file they replace (or
    refusing to replace one they could not give back as it was); a device, a
    FIFO or a socket is written in place; a symbolic link is followed and
    kept. Numbers keep every digit, NaN and the infinities as such; times with
    a zone carry their offset; dates follow the workstation's zone (TZ). The
    text of history and verify escapes line breaks and control characters.
)";

// Status 1 is kept for a check that ran and found something wrong, so a script can tell that from
// a run that failed, which is 2. The export, certificate, due and drift commands fit this by
// returning 0 or throwing; a command that returned 1 for an ordinary error would blur the
// distinction.
const char* const kExitStatusHelp = R"(EXIT STATUS
    0 on success; 1 when history --verify finds a broken record or verify
    does not vouch for the text; 2 with a message on the standard error for
    bad arguments, a settings problem, a database error, or an output that
    could not be written (a full disk, a closed pipe, a file that could not be
    replaced as it was).
)";
