// Time per page of a batch of certificates (one PDF, one report set, as `certificate
// --company --from --to` writes it) against the single-certificate path (a report set
// opened for one measurement and written to its own PDF, as the list's print and
// `certificate --id` do), on the generated data set, same company, same run.
//   bench_certificate [--conninfo C] [--count N] [--single N]
#include "BenchDatabase.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "modules/temperature/LoteCertificados.h"
#include "modules/temperature/MeasurementSql.h"
#include "modules/temperature/RelatorioAfericao.h"
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QString conninfo;
    int count = 1000, single = 50;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--conninfo" && i + 1 < args.size()) conninfo = args[++i];
        else if (args[i] == "--count" && i + 1 < args.size()) count = std::max(1, args[++i].toInt());
        else if (args[i] == "--single" && i + 1 < args.size()) single = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: bench_certificate [--conninfo C] [--count N] [--single N]\n");
            return 2;
        }
    }
    try {
        const BenchDatabase bench = BenchDatabase::prepare(conninfo);
        TDatabase db;
        bench.openSession(db);
        DefineEmpresaSessao(bench.company);
        QTemporaryDir dir;

        QElapsedTimer timer;
        timer.start();
        QList<double> ids = LoteCertificados::afericoes(bench.company, MeasurementSql::Todas, {}, QDate(1900, 1, 1),
                                                        QDate(2999, 12, 31));
        const double listing = double(timer.nsecsElapsed()) / 1e6;
        if (ids.size() < count)
            throw std::runtime_error(QStringLiteral("company %1 lists only %2 measurements").arg(bench.company).arg(ids.size()).toStdString());
        const qint64 listed = ids.size();
        ids = ids.mid(0, count);

        // The single path first: it also warms the caches the batch then finds warm.
        const QStringList instrucao = MeasurementSql::medicao();
        timer.restart();
        for (int i = 0; i < single; ++i) {
            TRelatorioAfericao relatorio;
            if (!relatorio.Abre(instrucao, bench.company, MeasurementSql::Todas, ids[i % ids.size()]))
                throw std::runtime_error("a listed measurement gave no certificate");
            relatorio.ppRelatorio.writePdf(dir.filePath(QStringLiteral("um-%1.pdf").arg(i)));
        }
        const double singleMs = double(timer.nsecsElapsed()) / 1e6 / single;

        QFile file(dir.filePath("lote.pdf"));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the batch's PDF");
        timer.restart();
        const int pages = LoteCertificados::imprime(ids, bench.company, MeasurementSql::Todas, file);
        file.close();
        const double batchMs = double(timer.nsecsElapsed()) / 1e6 / pages;

        std::printf("machine: %s, %d cores; %lld measurements; company %d (%.0f ms to list its %lld)\n",
                    qPrintable(QSysInfo::prettyProductName()), QThread::idealThreadCount(), bench.measurements,
                    bench.company, listing, listed);
        std::printf("single certificate, %d times: %.1f ms per page\n", single, singleMs);
        std::printf("batch of %d: %d pages, %.1f ms per page, %.1f s in all, %.1f KB per page\n", count, pages, batchMs,
                    batchMs * pages / 1000, double(file.size()) / 1024 / pages);
        std::printf("ratio batch / single: %.2f\n", batchMs / singleMs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_certificate: %s\n", e.what());
        return 2;
    }
    return 0;
}
