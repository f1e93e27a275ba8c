/*
 * Checks a certificate's text in two stages: the database first judges its signature, and only a
 * valid one leads to the second query, which compares the printed values with the current ones.
 * Both stages write to one text buffer and leave through one lambda that prints it and hands back
 * the exit status. Status 0 needs a valid signature and an unchanged measurement; the other
 * verdicts give 1, and exceptions go up to main, which exits 2. The database must be configured
 * before either query opens, since both reach it by its DatabaseName.
 */
#include "Commands.h"
#include "ConnectionSettings.h"
#include "Output.h"
#include "RowWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QTextStream>

const char* const kVerifyUsage = "verify TEXT|- [--conninfo C]";

namespace {

struct VerifyOptions {
    QString text;
    QString conninfo;
};

// The text may come as one argument or as the words of an unquoted one;
// "-" reads it from the standard input (a scanner's or zbarimg's output).
VerifyOptions parse(const QStringList& arguments)
{
    VerifyOptions options;
    QStringList words;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A final --conninfo with no value after it fails this test and ends up in the unknown
        // option error below.
        if (a == "--conninfo" && i + 1 < arguments.size()) options.conninfo = arguments[++i];
        else if (a.startsWith("--conninfo=")) options.conninfo = a.mid(11);
        else if (a.startsWith("--")) throw UsageError(QStringLiteral("unknown option %1").arg(a).toStdString());
        else words << a;
    }
    // The dash counts only as the sole word: "verify - x" checks the literal text "- x".
    if (words == QStringList{"-"}) {
        QTextStream in(stdin);
        options.text = in.readAll();
    } else {
        // The shell has already split an unquoted text, so VOREL1 and k=1 become "VOREL1 k=1"
        // again, with one space between words whatever was typed.
        options.text = words.join(' ');
    }
    // Trimming serves this test only; the text goes to the database with its outer whitespace,
    // such as the newline that ends piped input.
    if (options.text.trimmed().isEmpty()) throw UsageError("the certificate's text is required");
    return options;
}

// Turns a database field name into the label shown to the user; a name not listed here is shown
// unchanged.
QString fieldName(const QString& campo)
{
    if (campo == "placa") return "plate";
    if (campo == "data") return "date";
    if (campo == "temperatura") return "vehicle temperature";
    if (campo == "resultados") return "results (chilled, frozen domestic, frozen export)";
    return campo;
}

}  // namespace

int runVerify(const QStringList& arguments)
{
    const VerifyOptions options = parse(arguments);
    const ConnectionSettings settings = ConnectionSettings::resolve(options.conninfo);
    // Declared ahead of the queries, so it is destroyed after them.
    TDatabase database;
    database.DatabaseName = "Data_Base";
    configureDatabase(database, settings);
    // The verdict is printed whole, or the command fails: an auditor never gets
    // a status without the words that explain it.
    const std::unique_ptr<Output> output = Output::standardOutput();
    QString text;
    QTextStream out(&text);
    // The status is returned only after the commit, so an exception from put or commit takes its
    // place and the command exits 2.
    const auto verdict = [&](int status) {
        out.flush();
        output->put(text.toUtf8());
        output->commit();
        return status;
    };

    TQuery signature;
    signature.DatabaseName = "Data_Base";
    signature.SQL.setText("select * from vorel.confere_assinatura_certificado(:texto)");
    // Bound as a parameter, so quotes in the text cannot alter the SQL.
    signature.ParamByName("texto").setAsString(options.text);
    signature.Open();
    // What comes from the text (the key it names, its fields) may hold anything a
    // forger typed: shown escaped.
    const QString state = signature.FieldByName("situacao").AsString();
    const QString textKey = visibleText(signature.FieldByName("chave_do_texto").AsString());
    const QString ourKey = visibleText(signature.FieldByName("chave_desta_base").AsString());
    if (state == "ILEGIVEL") {
        out << "not a certificate's text: expected \"VOREL1 k=... id=... placa=... data=... temp=... res=... em=... sig=...\"\n";
        return verdict(1);
    }
    if (state == "OUTRA_BASE") {
        out << "signature: from another database: key " << textKey << " is not this database's (it signs with " << ourKey
            << "); check it against the database that printed it\n";
        return verdict(1);
    }
    // Tested as "not VALIDA" so that an empty or unfamiliar state is refused too.
    if (state != "VALIDA") {
        out << "signature: NOT VALID: the text was altered or made up; it names this database's key " << textKey
            << " but the signature does not match it\n";
        return verdict(1);
    }
    out << "signature: valid, signed by this database (key " << ourKey << ")\n";

    TQuery values;
    values.DatabaseName = "Data_Base";
    values.SQL.setText("select id, emissao, situacao, alteracoes_depois, campo, impresso, atual"
                       "  from vorel_fro.confere_certificado(:texto)");
    values.ParamByName("texto").setAsString(options.text);
    values.Open();
    // These columns are read once, from the row that is current after opening; campo, impresso and
    // atual are read row by row further down.
    const QString id = visibleText(values.FieldByName("id").AsString());
    const QString situation = values.FieldByName("situacao").AsString();
    const qint64 changes = values.FieldByName("alteracoes_depois").AsInteger();
    const QString printed = "measurement " + id + " printed at " + visibleText(values.FieldByName("emissao").AsString());
    const QString history = "see: vorel-afericao history --id " + id;
    const QString recorded = QStringLiteral("%1 %2 recorded since printing").arg(changes).arg(changes == 1 ? "change" : "changes");
    if (situation == "NAO_ENCONTRADA") {
        out << printed << ": not found among the measurements of the companies you may use\n";
        return verdict(1);
    }
    if (situation == "EXCLUIDA") {
        out << printed << ": DELETED since; " << recorded << "; " << history << "\n";
        return verdict(1);
    }
    // Later changes to fields the certificate does not show still give 0, but are mentioned: with
    // 2 of them the line goes on "in what the certificate shows; 2 changes recorded since printing
    // in other fields".
    if (situation == "INALTERADA") {
        out << printed << ": unchanged since";
        if (changes > 0) out << " in what the certificate shows; " << recorded << " in other fields; " << history;
        out << "\n";
        return verdict(0);
    }
    // Any situation not handled above is reported as changed, with status 1.
    out << printed << ": CHANGED since:\n";
    // An empty value would leave a gap beside the arrow, so a plate since cleared reads "plate:
    // ABC1234 -> (none)".
    const auto shown = [&values](const char* column) {
        const QString value = values.FieldByName(column).AsString();
        return value.isEmpty() ? QStringLiteral("(none)") : visibleText(value);
    };
    for (values.First(); !values.Eof(); values.Next())
        out << "  " << fieldName(values.FieldByName("campo").AsString()) << ": " << shown("impresso") << " -> "
            << shown("atual") << "\n";
    out << "  " << recorded << "; " << history << "\n";
    return verdict(1);
}
