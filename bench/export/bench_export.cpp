// The export of a company with a million measurements, as a user runs it:
// `vorel-afericao export --company N --scope all --format csv|json --output FILE`.
// For each format it prints the file's size, the time and the tool's peak
// memory (its largest resident set, from wait4), beside the same tool's peak
// for the export of one measurement (--id) in the same run: the ratio says
// whether memory grows with the rows (1.0: not at all).
//
//   bench_export [--conninfo C] [--runs N]   (default: the generated data set
//   of the build's private server, made on first use; see bench/measurement)
#include "BenchDatabase.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMb = 0;  // largest resident set of the tool
    qint64 bytes = 0;   // of the file written
};

// The tool in a process of its own, waited for with its resource use.
Run runTool(const QStringList& arguments, const QString& output)
{
    std::vector<QByteArray> owned{VOREL_AFERICAO};
    for (const QString& a : arguments) owned.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, VOREL_AFERICAO, nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " VOREL_AFERICAO);
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(("vorel-afericao " + arguments.join(' ') + " failed").toStdString());
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    run.bytes = QFileInfo(output).size();
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto options = BenchOptions::parse(app.arguments(), "bench_export", false);
    if (!options) return 2;
    try {
        const BenchDatabase bench = BenchDatabase::prepare(options->conninfo);
        const int company = bench.largeCompany ? bench.largeCompany : bench.company;
        bench.printHeader(options->runs);
        // The tool reads no settings file of the machine; the role's password as the bench's user needs it.
        qputenv("VOREL_SETTINGS", "/nonexistent/vorel.ini");
        qputenv("VOREL_ROLE_PASSWORD", bench.rolePassword.toUtf8());
        QTemporaryDir dir;
        const QStringList common = {"export", "--company", QString::number(company), "--scope", "all", "--conninfo",
                                    bench.conninfo};
        // The baseline: one measurement of the same company, through the same statement.
        const QString one = dir.filePath("one.csv");
        const QString firstId = [&] {
            // Any measurement of the company: the latest per vehicle are few.
            const Run probe = runTool(QStringList{"export", "--company", QString::number(company), "--scope", "latest",
                                                  "--conninfo", bench.conninfo, "--output", one},
                                      one);
            Q_UNUSED(probe);
            QFile file(one);
            file.open(QIODevice::ReadOnly);
            file.readLine();
            return QString::fromUtf8(file.readLine().split(',').value(0));
        }();
        std::printf("company %d, every measurement (scope all); baseline: the export of measurement %s alone\n", company,
                    qPrintable(firstId));
        struct Figures {
            const char* format;
            double seconds, peak, baseline, ratio;
            qint64 bytes;
        };
        std::vector<Figures> figures;
        qint64 rows = 0;
        for (const char* format : {"csv", "json"}) {
            const QString file = dir.filePath(QStringLiteral("export.") + format);
            std::vector<double> seconds, peaks, baselines, ratios;
            qint64 bytes = 0;
            for (int i = 0; i < options->runs; ++i) {
                const Run all = runTool(common + QStringList{"--format", format, "--output", file}, file);
                const Run single =
                    runTool(common + QStringList{"--format", format, "--id", firstId, "--output", one}, one);
                seconds.push_back(all.seconds);
                peaks.push_back(all.peakMb);
                baselines.push_back(single.peakMb);
                ratios.push_back(all.peakMb / single.peakMb);
                bytes = all.bytes;
            }
            figures.push_back({format, median(seconds), median(peaks), median(baselines), median(ratios), bytes});
            if (QLatin1String(format) == "json") {
                // One object per line between the brackets (text keeps its line breaks escaped).
                QFile written(file);
                written.open(QIODevice::ReadOnly);
                while (!written.readLine().isEmpty()) ++rows;
                rows -= 2;
            }
        }
        std::printf("%lld rows\n", rows);
        for (const Figures& f : figures)
            std::printf("%-4s file %.1f MB in %.1f s (%.0f rows/s); peak memory %.1f MB, one row %.1f MB: ratio %.2f\n",
                        f.format, f.bytes / 1e6, f.seconds, rows / f.seconds, f.peak, f.baseline, f.ratio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_export: %s\n", e.what());
        return 2;
    }
    return 0;
}
