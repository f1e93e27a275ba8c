/*
 * Turns the module's SQL into what the benchmark's stations send. make picks each source text,
 * switching the sections of the measurement statement where needed, and fromText parses it into
 * server text, ordered names and types. At send time, values lines the caller's map up with those
 * names, so a text is parsed once and only its values vary.
 */
#include "LoadStatements.h"
#include "data/Contexto.h"
#include "db/Params.h"
#include "db/Query.h"
#include "db/Value.h"
#include "framework/Direitos.h"
#include "modules/temperature/ConsultasAfericao.h"
#include "modules/temperature/MeasurementSql.h"
#include <functional>

namespace {


// A query only holds the text while the module's routines switch its sections;
// it is never opened.
QString switched(const QStringList& lines, const std::function<void(TQuery&)>& prepare)
{
    TQuery q;
    q.SQL.Assign(lines);
    prepare(q);
    return q.SQL.Text();
}

}  // namespace

LoadSql LoadSql::fromText(const QString& text)
{
    const ParsedStatement parsed = parseStatement(text);
    LoadSql sql;
    sql.text = parsed.serverText;
    sql.names = parsed.names;
    // Pushed in the order of names, so types[i], names[i] and entry i of values() belong to the
    // same marker.
    for (bool comments : parsed.onlyInComments) sql.types.push_back(comments ? PgType::Text : PgType::FromContext);
    return sql;
}

std::vector<std::optional<QByteArray>> LoadSql::values(const QVariantMap& byName) const
{
    std::vector<std::optional<QByteArray>> list;
    for (const QString& name : names) {
        QVariant value;
        // Walks the whole map because a QVariantMap looks keys up by exact case; of keys that
        // differ only in case, the last in key order wins.
        for (auto it = byName.begin(); it != byName.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) value = it.value();
        list.push_back(dbtext::serverText(value));
    }
    return list;
}

LoadStatements LoadStatements::make(const QStringList& listStatement, int scope)
{
    LoadStatements s;
    s.listScope = scope;
    s.rights = LoadSql::fromText(kSqlDireitos);
    s.parameters = LoadSql::fromText(MeasurementSql::parametros().join('\n'));
    // Each call to switched loads a fresh copy of the lines, so sections set for the list do not
    // carry over to the certificate.
    s.list = LoadSql::fromText(switched(listStatement, [scope](TQuery& q) {
        MeasurementSql::preparaPesquisa(q, 0, scope, {});
    }));
    s.certificate = LoadSql::fromText(switched(listStatement, [](TQuery& q) {
        MeasurementSql::preparaRelatorio(q, 0, MeasurementSql::UltimaPorPlaca, 0);
    }));
    s.vehicleCheck = LoadSql::fromText(ConsultasAfericao::checaEquipamento());
    s.nextId = LoadSql::fromText(ContextoSql::ProximoSequencial);
    s.serverTime = LoadSql::fromText(ContextoSql::DataHoraServidor);
    s.logo = LoadSql::fromText(ContextoSql::LogotipoEmpresa);
    s.user = LoadSql::fromText(ContextoSql::UsuarioBanco);
    s.insert = LoadSql::fromText(MeasurementSql::insercao().join('\n'));
    return s;
}
