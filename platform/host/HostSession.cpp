#include "HostSession.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/RolePassword.h"
#include <QLocale>
#include <libpq-fe.h>
#include <memory>

namespace {

std::unique_ptr<TQuery> hostQuery(const QString& sql)
{
    auto query = std::make_unique<TQuery>();
    query->DatabaseName = "Host";
    query->SQL.setText(sql);
    return query;
}

}  // namespace

QString conninfoWithoutPassword(const QString& conninfo)
{
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), nullptr);
    if (!options) return QString();  // unparsable: better no row text than a secret
    QStringList parts;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || std::string(o->keyword) == "password") continue;
        QString value = QString::fromUtf8(o->val);
        value.replace("\\", "\\\\").replace("'", "\\'");
        parts << QString::fromUtf8(o->keyword) + "='" + value + "'";
    }
    PQconninfoFree(options);
    return parts.join(' ');
}

// The Host database lives as long as the session: the rows go through it.
static TDatabase* hostDatabase = nullptr;

HostSession::HostSession(const HostOptions& options)
{
    handle_ = TSession::Default().open(options.conninfo, options.userName, options.password);
    hostDatabase = new TDatabase;
    hostDatabase->DatabaseName = "Host";
    hostDatabase->setHandle(handle_);
    try {
        if (!options.rolePassword.isEmpty()) {
            enableRoleWithPassword(hostDatabase->connection(), "vorel_user", options.rolePassword);
            roleEnabled_ = true;
        }
        // The host lends this session to the library, whose texts then write numbers
        // as the workstation does.
        auto nls = hostQuery("CALL vorel.set_nls_parameters(:separador_decimal)");
        nls->ParamByName("separador_decimal").setAsString(QLocale().decimalPoint());
        nls->ExecSQL();
        // A suite host works in one company per session; the module preselects it.
        auto company = hostQuery("CALL vorel.set_empresa(:empresa)");
        company->ParamByName("empresa").setAsFloat(options.company);
        company->ExecSQL();
        auto who = hostQuery("select session_user u");
        who->Open();
        user_ = who->FieldByName("u").AsString();
    } catch (...) {
        // No destructor runs for a half-made session: close what it opened.
        delete std::exchange(hostDatabase, nullptr);
        TSession::Default().close(handle_);
        throw;
    }
}

HostSession::~HostSession()
{
    delete std::exchange(hostDatabase, nullptr);
    TSession::Default().close(handle_);
}

int HostSession::writeParameterRows(const HostOptions& options)
{
    // No PASSWORD row: the library works on this handle and never logs in.
    const std::pair<QString, QString> rows[] = {
        {"SERVER NAME", conninfoWithoutPassword(options.conninfo)},
        {"USER NAME", user_},
        {"LANGUAGE", QString::number(options.language)},
        {"DEFAULT COMPANY", QString::number(options.company)},
    };
    auto insert = hostQuery("insert into vorel.vorel_session (name, c_value, n_value) values (:name, :valor, :ordem)");
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert->ParamByName("name").setAsString("*BDE*" + name);
        insert->ParamByName("valor").setAsString(value);
        insert->ParamByName("ordem").setAsInteger(++order);
        insert->ExecSQL();
    }
    return order;
}
