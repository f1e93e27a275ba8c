/*
 * Drives many database sessions from one thread. resize opens and warms them one after another
 * with blocking calls, then switches each to non-blocking; run must come after it, with n no
 * larger than size(). In run, a station that falls due gets an action from begin as a queue of
 * steps: send puts out the front one, receive collects its results, and stepDone drops it and
 * sends the next or calls finish. A station has at most one statement under way, and its steps
 * pass values on through the station's fields.
 */
#include "Workstations.h"
#include "db/internal/Connection.h"
#include "db/RolePassword.h"
#include <QDate>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <libpq-fe.h>
#include <poll.h>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kListEvery = std::chrono::seconds(30);
constexpr auto kSaveEvery = std::chrono::seconds(120);
constexpr auto kCertificateEvery = std::chrono::seconds(300);

// One statement of an action: its values are made when it is sent (a save's insert
// needs the id and the time read by the steps before it), its result handed on.
struct Step {
    const LoadSql* sql = nullptr;  // none: a transaction command
    QByteArray command;
    std::function<QVariantMap()> values;
    std::function<void(const PGresult*)> done;
};

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

struct Workstations::Station {
    PGconn* conn = nullptr;
    int company = 0;
    enum Kind { Idle, List, Save, Certificate } kind = Idle;
    std::deque<Step> steps;
    Clock::time_point started, nextList, nextSave, nextCertificate;
    // Stays 0, which holds certificates back, until a list returns rows; the value is kept from
    // one run to the next.
    qint64 listed = 0;     // a measurement of the last list, for a certificate
    qint64 newId = 0;      // the save's identifier
    QByteArray serverTime; // the save's finishing time
    bool inTransaction = false;
    // stepFailed lasts until stepDone has dealt with the step; actionFailed stays set through a
    // rollback, so finish does not count the action.
    bool stepFailed = false, actionFailed = false;
    bool writing = false;  // output left to flush
    // Set when the connection fails and not cleared again: later runs pass over the station as
    // well.
    bool broken = false;
};

// Nearest rank: the smallest value with at least a share p of the sample at or below it. Ten
// values with p 0.95 give ceil(9.5) = 10, the largest; five with p 0.5 give ceil(2.5) = 3, the
// middle one. The clamp puts p = 0 on the first value, and an empty sample gives 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

Workstations::Workstations(Setup setup) : setup_(std::move(setup)) {}

Workstations::~Workstations()
{
    for (auto& st : stations_) PQfinish(st->conn);
}

double Workstations::resize(int n, const LoadStatements& sql)
{
    const Clock::time_point start = Clock::now();
    while (int(stations_.size()) > n) {
        PQfinish(stations_.back()->conn);
        stations_.pop_back();
    }
    while (int(stations_.size()) < n) {
        auto st = std::make_unique<Station>();
        // Company by position: with three companies, stations 0 to 4 get the 1st, 2nd, 3rd, 1st
        // and 2nd. The list must not be empty, or the modulo would divide by zero.
        st->company = setup_.companies[int(stations_.size()) % setup_.companies.size()];
        st->conn = PQconnectdb(setup_.conninfo.toUtf8().constData());
        if (PQstatus(st->conn) != CONNECTION_OK) {
            const std::string message = PQerrorMessage(st->conn);
            PQfinish(st->conn);
            throw std::runtime_error("workstation " + std::to_string(stations_.size() + 1) + " cannot connect: " + message);
        }
        // The session the library prepares when it connects (a Brazilian workstation's
        // decimal separator), then the company the host sets.
        try {
            if (!setup_.rolePassword.isEmpty()) enableRoleWithPassword(st->conn, "vorel_user", setup_.rolePassword);
            execStatement(st->conn, "CALL vorel.set_nls_parameters($1)", {QByteArray(",")});
            execStatement(st->conn, "CALL vorel.set_empresa($1)", {QByteArray::number(st->company)});
            const QVariantMap search{{"codigo_empresa", st->company}, {"ultima_placa", sql.listScope}};
            for (const LoadSql* s : {&sql.rights, &sql.parameters, &sql.list})
                execStatement(st->conn, s->text, s->values(search), s->types);
        } catch (...) {
            // The station is not in stations_ yet, so the destructor would not reach this
            // connection.
            PQfinish(st->conn);
            throw;
        }
        PQsetnonblocking(st->conn, 1);
        stations_.push_back(std::move(st));
    }
    return msSince(start) / 1000;
}

Workstations::Result Workstations::run(int n, const LoadStatements& sql, Pace pace, std::chrono::seconds duration,
                                       int maxLists)
{
    Result result;
    std::uniform_real_distribution<double> jitter(0.5, 1.5), spread(0, 1);
    std::uniform_int_distribution<int> pick(0, 1 << 30);
    // Scales a period by 0.5 to 1.5, drawn anew at each call: the 120 s between saves becomes 60
    // to 180 s.
    const auto every = [&](Clock::duration period) {
        return std::chrono::duration_cast<Clock::duration>(period * jitter(random_));
    };
    const Clock::time_point start = Clock::now(), end = start + duration;
    const Clock::time_point never = Clock::time_point::max();
    for (int i = 0; i < n; ++i) {
        Station& st = *stations_[i];
        st.kind = Station::Idle;
        st.steps.clear();
        // Users do not all start at once: each first action falls somewhere in its period.
        st.nextList = pace.closedLoop ? start : start + std::chrono::duration_cast<Clock::duration>(kListEvery * spread(random_));
        st.nextSave = pace.closedLoop ? never : start + std::chrono::duration_cast<Clock::duration>(kSaveEvery * spread(random_));
        st.nextCertificate =
            pace.closedLoop ? never : start + std::chrono::duration_cast<Clock::duration>(kCertificateEvery * spread(random_));
    }

    // Counts failed statements, not actions: an insert that fails and whose ROLLBACK fails too
    // adds 2. Only the first five messages are kept.
    const auto fail = [&](Station& st, const QString& message) {
        ++result.errors;
        if (result.firstErrors.size() < 5) result.firstErrors << message.trimmed();
        st.stepFailed = st.actionFailed = true;
    };

    const auto send = [&](Station& st) {
        Step& step = st.steps.front();
        const LoadSql* s = step.sql;
        std::vector<std::optional<QByteArray>> values;
        if (s) values = s->values(step.values ? step.values() : QVariantMap());
        std::vector<const char*> pointers;
        // The pointers refer to buffers in values, which has to live until PQsendQueryParams
        // returns; libpq has copied them by then. A null pointer sends NULL.
        for (const auto& v : values) pointers.push_back(v ? v->constData() : nullptr);
        const QByteArray& text = s ? s->text : step.command;
        const int sent = PQsendQueryParams(st.conn, text.constData(), int(pointers.size()), s ? reinterpret_cast<const Oid*>(s->types.data()) : nullptr,
                                           pointers.data(), nullptr, nullptr, 0);
        ++result.statements;
        if (!sent) {
            fail(st, QString::fromUtf8(PQerrorMessage(st.conn)));
            // A refused send brings no reply, so nothing would call stepDone; broken takes the
            // station out of the loop instead.
            st.broken = true;
            st.steps.clear();
            return;
        }
        // 1 means the socket took only part of the output; the loop then polls for POLLOUT too
        // until the rest is out.
        st.writing = PQflush(st.conn) == 1;
    };

    // Queues the whole action, then sends its first step. The callbacks run after begin has
    // returned, so they copy its locals; p stays valid because stations_ owns each Station by
    // pointer. They also point into sql, which must outlive the run.
    const auto begin = [&](Station& st, Station::Kind kind) {
        Station* p = &st;
        st.kind = kind;
        st.started = Clock::now();
        st.actionFailed = false;
        const QVariantMap company{{"codigo_empresa", st.company}};
        if (kind == Station::List) {
            st.steps.push_back({&sql.parameters, {}, [company] { return company; }, {}});
            st.steps.push_back({&sql.list, {}, [company, &sql] {
                                    QVariantMap v = company;
                                    v["ultima_placa"] = sql.listScope;
                                    return v;
                                },
                                [p, &pick, this](const PGresult* r) {
                                    if (PQntuples(r) > 0)
                                        p->listed = QByteArray(PQgetvalue(r, pick(random_) % PQntuples(r), 0)).toLongLong();
                                }});
        } else if (kind == Station::Certificate) {
            st.steps.push_back({&sql.logo, {}, {}, {}});
            st.steps.push_back({&sql.user, {}, {}, {}});
            st.steps.push_back({&sql.certificate, {}, [company, p] {
                                    QVariantMap v = company;
                                    v["ultima_placa"] = 1;
                                    v["id_equipamento_ctl_temperatura"] = p->listed;
                                    return v;
                                },
                                {}});
        } else {
            const int vehicle = setup_.vehicles[pick(random_) % setup_.vehicles.size()];
            const int carrier = setup_.carriers[pick(random_) % setup_.carriers.size()];
            // The modulus matches the nine values: with fewer the index could run past the end,
            // and a tenth would not be picked. Drawn once here, so both temperature parameters of
            // the insert start from the same number.
            const double temperature = QList<double>{4, 2.5, -0.5, 7.5, -16, -13.2, -18, -20.4, -11}[pick(random_) % 9];
            st.steps.push_back({&sql.rights, {}, {}, {}});
            // The id is taken before BEGIN and noted at once, so it counts as taken even if the
            // save fails later.
            st.steps.push_back({&sql.nextId, {}, [] { return QVariantMap{{"nome", "VOREL_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA"}}; },
                                [p, this](const PGresult* r) {
                                    p->newId = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
                                    taken_.push_back(p->newId);
                                }});
            st.steps.push_back({&sql.serverTime, {}, {}, [p](const PGresult* r) { p->serverTime = PQgetvalue(r, 0, 0); }});
            st.steps.push_back({&sql.vehicleCheck, {}, [vehicle] { return QVariantMap{{"veiculo", vehicle}}; }, {}});
            st.steps.push_back({nullptr, "BEGIN", {}, [p](const PGresult*) { p->inTransaction = true; }});
            st.steps.push_back({&sql.insert, {}, [p, vehicle, carrier, temperature] {
                                    return QVariantMap{{"id_equipamento_ctl_temperatura", p->newId},
                                                       {"codigo_empresa", p->company},
                                                       {"codigo_equipamento", vehicle},
                                                       {"tipo_equipamento", 1},
                                                       {"data_conferencia", QDate::currentDate()},
                                                       {"sequencial_transportadora", carrier},
                                                       {"nome_motorista", "Motorista da Carga"},
                                                       {"odometro_horimetro", 100000 + p->newId % 50000},
                                                       {"marca_equipamento_frio", "Thermo King"},
                                                       {"data_hora_finalizacao", QString::fromUtf8(p->serverTime)},
                                                       {"temperatura_veiculo", temperature},
                                                       {"temperatura_termometro", temperature + 0.2}};
                                },
                                {}});
            // Reached only after the insert has succeeded, as a failed step clears the queue. The
            // id enters saved_ on the server's confirmation; if the connection drops before that,
            // it stays out even when the commit took effect.
            st.steps.push_back({nullptr, "COMMIT", {}, [p, this](const PGresult*) {
                                    p->inTransaction = false;
                                    saved_.push_back(p->newId);
                                }});
        }
        send(st);
    };

    // Ends the action, failed or not, but counts only a successful one. A list's time runs from
    // begin until its last row is in, covering both statements and any delay in this thread's
    // loop.
    const auto finish = [&](Station& st) {
        const Clock::time_point now = Clock::now();
        if (!st.actionFailed) {
            if (st.kind == Station::List) result.listMs.push_back(msSince(st.started));
            else if (st.kind == Station::Save) ++result.saves;
            else if (st.kind == Station::Certificate) ++result.certificates;
        }
        if (st.kind == Station::List && pace.closedLoop) st.nextList = now + pace.pause;
        // Replaces the time already drawn, so a save brings the next list forward instead of
        // adding one to the schedule.
        if (st.kind == Station::Save) st.nextList = now;  // the list is searched again after a save
        st.kind = Station::Idle;
    };

    // A result has come in full: the step is done, the next one goes out.
    const auto stepDone = [&](Station& st) {
        st.steps.pop_front();
        if (st.stepFailed) {
            st.stepFailed = false;
            st.steps.clear();
            if (st.inTransaction) {
                Station* p = &st;
                // Cleared before the ROLLBACK goes out: should that fail too, this branch is not
                // taken again and the action ends.
                st.inTransaction = false;
                st.steps.push_back({nullptr, "ROLLBACK", {}, [p](const PGresult*) { p->inTransaction = false; }});
            }
        }
        if (st.steps.empty()) finish(st);
        else send(st);
    };

    // Takes in what has arrived and handles complete results without blocking: PQgetResult can
    // wait for the server, so it is called only when PQisBusy says it will not.
    const auto receive = [&](Station& st) {
        if (!PQconsumeInput(st.conn)) {
            fail(st, QString::fromUtf8(PQerrorMessage(st.conn)));
            st.broken = true;
            st.steps.clear();
            finish(st);
            return;
        }
        while (!st.broken && st.kind != Station::Idle && !PQisBusy(st.conn)) {
            const PgResult r(PQgetResult(st.conn));
            // libpq wants results read up to the null before the next statement is sent, so the
            // step ends here and not at its first result. The reply to the next step is left to a
            // later poll.
            if (!r) {
                stepDone(st);
                return;
            }
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
                if (st.steps.front().done) st.steps.front().done(r.get());
            } else {
                fail(st, QString::fromUtf8(PQresultErrorMessage(r.get())));
            }
        }
    };

    std::vector<pollfd> fds;
    std::vector<Station*> polled;
    for (;;) {
        const Clock::time_point now = Clock::now();
        // Stops new actions only. Those begun still run to their end, so a run can last longer
        // than duration and return more than maxLists lists.
        const bool accepting = now < end && (maxLists == 0 || int(result.listMs.size()) < maxLists);
        Clock::time_point due = now + milliseconds(100);
        bool busy = false;
        fds.clear();
        polled.clear();
        for (int i = 0; i < n; ++i) {
            Station& st = *stations_[i];
            if (st.broken) continue;
            if (st.kind == Station::Idle && accepting) {
                // One action at a time, the save first; whatever else is due waits until the
                // station is idle again.
                if (now >= st.nextSave) {
                    st.nextSave = now + every(kSaveEvery);
                    begin(st, Station::Save);
                } else if (now >= st.nextList) {
                    if (!pace.closedLoop) st.nextList = now + every(kListEvery);
                    else st.nextList = never;
                    begin(st, Station::List);
                } else if (now >= st.nextCertificate && st.listed) {
                    st.nextCertificate = now + every(kCertificateEvery);
                    begin(st, Station::Certificate);
                } else {
                    // A certificate that is due before any list has returned rows is left out: its
                    // past time would bring the wait to 0 and make the loop spin.
                    due = std::min({due, st.nextList, st.nextSave, st.listed ? st.nextCertificate : never});
                }
            }
            if (st.kind != Station::Idle && !st.broken) {
                busy = true;
                // POLLOUT is asked for only with output left; a socket is usually writable, and
                // poll would otherwise return at once.
                fds.push_back({PQsocket(st.conn), short(POLLIN | (st.writing ? POLLOUT : 0)), 0});
                polled.push_back(&st);
            }
        }
        if (!busy && !accepting) break;
        const auto wait = std::chrono::duration_cast<milliseconds>(due - Clock::now()).count();
        if (poll(fds.data(), fds.size(), int(std::clamp<long long>(wait, 0, 100))) < 0) throw std::runtime_error("poll failed");
        for (size_t i = 0; i < fds.size(); ++i) {
            Station& st = *polled[i];
            if (fds[i].revents & POLLOUT) st.writing = PQflush(st.conn) == 1;
            if (fds[i].revents & (POLLIN | POLLERR | POLLHUP)) receive(st);
        }
    }
    result.seconds = msSince(start) / 1000;
    // PQstatus tells what libpq last saw of the connection; it asks nothing of the server.
    for (int i = 0; i < n; ++i)
        if (!stations_[i]->broken && PQstatus(stations_[i]->conn) == CONNECTION_OK) ++result.sessionsHolding;
    return result;
}
