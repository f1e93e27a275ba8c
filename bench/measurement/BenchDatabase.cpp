/*
 * Settles which database a benchmark measures and gathers the facts its report prints. Without a
 * conninfo, prepare works on the local server and rebuilds the benchmark database when its
 * recorded checksum differs from the template's; with one, it takes that database as it stands.
 * The resulting connection string and role password are what openSession later puts on the
 * measured session. Set-up statements go through short-lived connections named BenchSetup, apart
 * from the measured one, Data_Base.
 */
#include "BenchDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Goes unquoted into drop and create but quoted into the datname lookup. A capital letter would be
// folded away in the first and not in the second, so the lookup would miss the database.
const char* const kDatabase = "vorel_bench_measurement";

void runScript(const QString& program, const QStringList& arguments, const QString& rolePassword)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password travels in the child's environment, so it does not show in its argument list.
    env.insert("VOREL_ROLE_PASSWORD", rolePassword);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // -1 waits without limit, since generating the data can take long. A program that cannot
    // start, one that crashes and one that exits non-zero all end in the same exception.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 failed").arg(program).toStdString());
}

// One statement on its own connection: the first value of the first row,
// or nothing for a statement without rows.
QVariant scalar(const QString& conninfo, const QString& sql, bool rows = true, const QString& rolePassword = {})
{
    TDatabase db;
    db.DatabaseName = "BenchSetup";
    db.setParams({"SERVER NAME=" + conninfo});
    // The password only decides whether the hook is installed; its value is not handed on here.
    // The hook must be in place before the query below opens the connection.
    if (!rolePassword.isEmpty()) db.AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
    TQuery q;
    q.DatabaseName = "BenchSetup";
    q.SQL.setText(sql);
    if (!rows) {
        q.ExecSQL();
        return {};
    }
    q.Open();
    // No row gives an invalid QVariant, which callers read as an empty string or 0.
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

}  // namespace

BenchDatabase BenchDatabase::prepare(const QString& conninfo)
{
    BenchDatabase bench;
    QString admin;
    if (!conninfo.isEmpty()) {
        // ownerConninfo stays empty on this path, so a benchmark can tell that it has no owner to
        // compare with.
        bench.conninfo = admin = conninfo;
        bench.rolePassword = qEnvironmentVariable("VOREL_ROLE_PASSWORD");
    } else {
        const QString dir = VOREL_BENCH_PGDIR;
        const QString socket = dir + "/socket";
        bench.rolePassword = qEnvironmentVariableIsSet("VOREL_ROLE_PASSWORD") ? qEnvironmentVariable("VOREL_ROLE_PASSWORD")
                                                                              : QString(VOREL_BENCH_ROLE_PASSWORD);
        // The library's own session set-up reads it from the environment too.
        qputenv("VOREL_ROLE_PASSWORD", bench.rolePassword.toUtf8());
        // Has to succeed before the checksum file is read and the server is queried.
        runScript(VOREL_SUITEDB_DIR "/local/ensure-template", {dir}, bench.rolePassword);
        const QString server = QStringLiteral("host=%1 dbname=postgres user=postgres").arg(socket);
        admin = QStringLiteral("host=%1 dbname=%2 user=postgres").arg(socket, kDatabase);
        // The database remembers (as its comment) the template it was made from, and is
        // made again once the suite's objects change.
        QFile sumFile(dir + "/vorel_template.sum");
        const QString sum = sumFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(sumFile.readAll()).trimmed() : QString();
        // A missing file leaves sum empty and fails here too. The check also matters for the
        // comment statement further down, which places sum between quotes: only hex digits can get
        // there.
        if (!QRegularExpression("^[0-9a-f]{64}$").match(sum).hasMatch()) throw std::runtime_error("no template checksum in " + dir.toStdString());
        const QString madeFrom = scalar(server, QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database"
                                                               " where datname = '%1'").arg(kDatabase)).toString();
        // A database that is missing or has no comment yields an empty string, which never equals
        // 64 digits, so it is created as well.
        if (madeFrom != sum) {
            std::printf("creating %s from vorel_template and generating 2,000,000 measurements (20 companies"
                        " sharing 5,000 vehicles, and one company with a fleet of its own)\n", kDatabase);
            std::fflush(stdout);
            // Force ends sessions still connected to the old copy, which would otherwise make the
            // drop fail.
            scalar(server, QStringLiteral("drop database if exists %1 with (force)").arg(kDatabase), false);
            scalar(server, QStringLiteral("create database %1 template vorel_template").arg(kDatabase), false);
            runScript(VOREL_SUITEDB_DIR "/generate", {admin}, bench.rolePassword);
            // Refreshes statistics and the visibility map after the bulk load, so plans do not
            // depend on when autovacuum gets round to it.
            scalar(admin, "vacuum analyze vorel_fro.equipamento_ctl_temperatura", false);
            scalar(admin, "vacuum analyze vorel_fro.ultima_afericao", false);
            // Written last on purpose: if generation stops halfway, the checksum is absent and the
            // next run starts again from the template.
            scalar(server, QStringLiteral("comment on database %1 is '%2'").arg(kDatabase, sum), false);
        }
        bench.conninfo = QStringLiteral("host=%1 dbname=%2 user=vorel_admin").arg(socket, kDatabase);
        bench.ownerConninfo = admin;
    }
    // A given database is read as its user, with the role when a password is known.
    const QString role = conninfo.isEmpty() ? QString() : bench.rolePassword;
    bench.measurements = scalar(admin, "select count(*) from vorel_fro.equipamento_ctl_temperatura", true, role).toLongLong();
    // min() over no matching company still returns one row, holding null; toInt turns that into 0,
    // which the next check treats as absent.
    bench.company = scalar(admin, "select min(codigo_empresa) from vorel_fis.empresa "
                                  "where razao_social like 'Empresa Gerada%'", true, role).toInt();
    if (bench.company == 0) throw std::runtime_error("no generated company: run platform/suitedb/generate first");
    bench.largeCompany = scalar(admin, "select min(codigo_empresa) from vorel_fis.empresa"
                                       " where razao_social = 'Empresa Grande Gerada Ltda'", true, role).toInt();
    return bench;
}

void BenchDatabase::openSession(TDatabase& db) const
{
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + conninfo});
    if (!rolePassword.isEmpty()) db.AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
}

std::optional<BenchOptions> BenchOptions::parse(const QStringList& arguments, const char* program, bool withPlan)
{
    BenchOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        // An option given as the last word, without its value, falls through to the usage branch.
        // A count that is not a number converts to 0 and is raised to 1, so there is at least one
        // run to take a median of.
        if (arguments[i] == "--conninfo" && i + 1 < arguments.size()) options.conninfo = arguments[++i];
        else if (arguments[i] == "--runs" && i + 1 < arguments.size()) options.runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == "--plan" && withPlan) options.plan = true;
        else {
            std::fprintf(stderr, "usage: %s [--conninfo C] [--runs N]%s\n", program, withPlan ? " [--plan]" : "");
            return std::nullopt;
        }
    }
    return options;
}

// Sorts its own copy, leaving the caller's order alone. An even count gives the upper of the two
// middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and index 2 gives 3. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BenchDatabase::printHeader(int runs) const
{
    std::printf("machine: %s, %d cores; %lld measurements; company %d; %d runs (median)\n",
                qPrintable(QSysInfo::prettyProductName()), QThread::idealThreadCount(), measurements, company, runs);
}
