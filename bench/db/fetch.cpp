// Fetches the same 100,000 measurement rows three ways and prints the ratios:
// through our access layer, through raw libpq, and through Qt's own SQL
// module with its PostgreSQL driver. Every way reads every value of every
// row as a typed value. Then the layer opening and reading one screen (40
// rows) of values, all rows at once and in packets as the lists read them,
// against libpq's bytes-only figure for the whole statement.
//
//   bench_db_fetch [CONNINFO]   (default: the suite database under var/db)
#include "db/Database.h"
#include "db/Query.h"
#include "db/internal/ResultSet.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The order by id keeps the choice of rows the same for each way when the table holds more than
// 100,000.
const char* kStatement =
    "select * from vorel_fro.equipamento_ctl_temperatura order by id_equipamento_ctl_temperatura limit 100000";

// Uses the steady clock, which adjustments of the system time don't disturb. Objects local to the
// body are destroyed before it returns, so freeing a result set counts as part of the time.
double seconds(const std::function<void()>& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's values in round order. With nine values it returns
// index 4, the fifth smallest; an even count would give the upper of the two middle ones. The
// vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Picks one value out of a space-separated conninfo: for "host=db user=ana" and the key user it
// returns "ana". The "=" is part of the match, so host does not match hostaddr. An absent key
// gives an empty string, and values must contain no spaces.
QString keyword(const QString& conninfo, const QString& key)
{
    for (const QString& part : conninfo.split(' ', Qt::SkipEmptyParts))
        if (part.startsWith(key + "=")) return part.mid(key.size() + 1);
    return QString();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString conninfo = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QString::fromLocal8Bit(qgetenv("VOREL_BENCH_CONNINFO"));
    if (conninfo.isEmpty()) {
        std::fprintf(stderr, "usage: bench_db_fetch CONNINFO (a suite database holding >= 100000 measurements)\n");
        return 2;
    }
    // Odd, so that the median is a value actually measured.
    const int runs = 9;

    TDatabase db;
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + conninfo});
    // Opens a fresh query on every call, so the statement runs again instead of reusing fetched
    // rows. Reading stops at the end of the data or after screen rows, whichever comes first, and
    // the number of rows read is returned.
    auto viaLayerRows = [&](int screen, int packet) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.Add(kStatement);
        q.PacketRecords = packet;
        q.Open();
        long n = 0;
        const int fields = q.FieldCount();
        for (q.First(); !q.Eof() && n < screen; q.Next(), ++n)
            for (int f = 0; f < fields; ++f) (void)q.Fields(f)->Value();
        return n;
    };
    // 1 << 30 is 1,073,741,824, far above the statement's limit, so here the end of the data stops
    // the loop.
    auto viaLayer = [&] { return viaLayerRows(1 << 30, -1); };
    auto oneScreen = [&] { return viaLayerRows(40, -1); };
    // Reads 40 rows out of a first packet of 500, so the rest of the result need not be fetched.
    auto oneScreenInPackets = [&] { return viaLayerRows(40, 500); };

    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 2;
    }
    auto viaLibpq = [&] {
        // The same typed values the layer hands out, converted the same way.
        ResultSet rows(PgResult(PQexecParams(conn, kStatement, 0, nullptr, nullptr, nullptr, nullptr, 0)));
        const int n = rows.rowCount(), fields = int(rows.columns.size());
        for (int r = 0; r < n; ++r)
            for (int f = 0; f < fields; ++f) (void)rows.value(r, f);
        return long(n);
    };
    // The floor for the comparison: it adds up the lengths and the first byte of every value
    // without converting anything. For a null, libpq gives length 0 and an empty string, so
    // reading the first byte stays valid. The sum decides the return value, which keeps the reads
    // from being optimised away.
    auto viaLibpqBytes = [&] {
        const PgResult owned(PQexecParams(conn, kStatement, 0, nullptr, nullptr, nullptr, nullptr, 0));
        PGresult* result = owned.get();
        const int n = PQntuples(result), fields = PQnfields(result);
        size_t bytes = 0;
        for (int r = 0; r < n; ++r)
            for (int f = 0; f < fields; ++f) bytes += size_t(PQgetlength(result, r, f)) + *PQgetvalue(result, r, f);
        return bytes > 0 ? long(n) : 0L;
    };

    // Qt takes the connection in separate parts, hence the lookups in the conninfo string.
    QSqlDatabase qt = QSqlDatabase::addDatabase("QPSQL");
    qt.setHostName(keyword(conninfo, "host"));
    qt.setDatabaseName(keyword(conninfo, "dbname"));
    qt.setUserName(keyword(conninfo, "user"));
    if (!qt.open()) {
        std::fprintf(stderr, "Qt SQL: %s\n", qPrintable(qt.lastError().text()));
        return 2;
    }
    auto viaQt = [&] {
        QSqlQuery q(qt);
        // Tells Qt that no backward moves will follow, so it need not keep rows already passed.
        q.setForwardOnly(true);
        q.exec(kStatement);
        long n = 0;
        const int fields = q.record().count();
        while (q.next()) {
            for (int f = 0; f < fields; ++f) (void)q.value(f);
            ++n;
        }
        return n;
    };

    // Rounds run the four ways back to back, so a ratio compares runs made
    // under the same load; the medians are quoted.
    std::vector<double> layerT, rawT, bareT, qtT, screenT, packetT, toRaw, toBare, toQt, screenToBare, packetToBare;
    long layerRows = 0, rawRows = 0, qtRows = 0;
    // Results are dropped; this puts connection setup and cold caches outside the measured rounds.
    viaLayer(); viaLibpq(); viaLibpqBytes(); viaQt(); oneScreen(); oneScreenInPackets();  // warm-up
    for (int i = 0; i < runs; ++i) {
        layerT.push_back(seconds([&] { layerRows = viaLayer(); }));
        rawT.push_back(seconds([&] { rawRows = viaLibpq(); }));
        bareT.push_back(seconds([&] { viaLibpqBytes(); }));
        qtT.push_back(seconds([&] { qtRows = viaQt(); }));
        screenT.push_back(seconds([&] { oneScreen(); }));
        packetT.push_back(seconds([&] { oneScreenInPackets(); }));
        // back() is the time just added, so both sides of a ratio belong to the same round. The
        // median of these ratios can differ from the ratio of the medians: layer times 1, 2, 6
        // against 1, 4, 3 give ratios 1, 0.5, 2 with median 1, while the medians give 2 / 3.
        screenToBare.push_back(screenT.back() / bareT.back());
        packetToBare.push_back(packetT.back() / bareT.back());
        toRaw.push_back(layerT.back() / rawT.back());
        toBare.push_back(layerT.back() / bareT.back());
        toQt.push_back(layerT.back() / qtT.back());
    }
    PQfinish(conn);
    const double layer = median(layerT), raw = median(rawT), bare = median(bareT), qtSeconds = median(qtT);

    // Equal counts show that the three ways read the same number of rows, without which the ratios
    // would mean little.
    std::printf("rows: layer %ld, libpq %ld, Qt SQL %ld (median of %d runs)\n", layerRows, rawRows, qtRows, runs);
    std::printf("layer (open + read every value):        %.3f s\n", layer);
    std::printf("raw libpq, same typed values:            %.3f s\n", raw);
    std::printf("raw libpq, bytes only (no conversion):   %.3f s\n", bare);
    std::printf("Qt SQL QPSQL, forward only:              %.3f s\n", qtSeconds);
    std::printf("ratio layer / raw libpq (typed):         %.2f\n", median(toRaw));
    std::printf("ratio layer / raw libpq (bytes only):    %.2f\n", median(toBare));
    std::printf("ratio layer / Qt SQL:                    %.2f\n", median(toQt));
    std::printf("layer open + one screen (all rows):      %.3f s, ratio to libpq bytes only %.2f\n", median(screenT),
                median(screenToBare));
    std::printf("layer open + one screen (500-row packets): %.4f s, ratio to libpq bytes only %.3f\n",
                median(packetT), median(packetToBare));
    return 0;
}
