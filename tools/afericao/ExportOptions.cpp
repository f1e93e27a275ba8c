/*
 * Builds the export command's options from its arguments and refuses combinations that cannot work
 * together. The values are converted one by one in the loop, and the checks across options follow
 * it, so the order on the command line does not matter.
 */
#include "ExportOptions.h"
#include "CommandLine.h"
#include "Commands.h"

ExportOptions parseExportOptions(const QStringList& arguments)
{
    ExportOptions options;
    // These record that an option was given, which the checks after the loop need.
    bool company = false, plate = false;
    for (const auto& [option, value] : readOptions(arguments)) {
        if (option == "--company") {
            options.company = integerOption(option, value);
            company = true;
        } else if (option == "--scope") {
            options.scope = scopeOption(value);
        } else if (option == "--plate") {
            options.plate = plateOption(value);
            plate = true;
        } else if (option == "--id") {
            options.id = integerOption(option, value);
        } else if (option == "--from") {
            options.from = dateOption(option, value);
        } else if (option == "--to") {
            options.to = dateOption(option, value);
        } else if (option == "--format") {
            options.format = formatOption(value) == OutputFormat::Json ? ExportOptions::Json : ExportOptions::Csv;
        } else if (option == "--conninfo") {
            options.conninfo = value;
        } else if (option == "--output") {
            options.output = value;
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(option).toStdString());
        }
    }
    if (!company) throw UsageError("--company is required");
    // The report fetches one measurement whatever plate the list shows.
    if (options.id && plate) throw UsageError("--id and --plate cannot be combined");
    // Both dates are tested for validity first because an invalid QDate sorts before real dates: a
    // lone --from would otherwise look later than the absent --to. Equal dates pass.
    if (options.from.isValid() && options.to.isValid() && options.from > options.to)
        throw UsageError("--from is after --to");
    return options;
}
