#include "RolePassword.h"
#include "Connection.h"
#include "Errors.h"
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <libpq-fe.h>

QByteArray rolePasswordProof(const QByteArray& salt, const QByteArray& challenge, const QString& password)
{
    const QByteArray clientKey = QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    QByteArray proof = QMessageAuthenticationCode::hash(challenge, storedKey, QCryptographicHash::Sha256);
    for (qsizetype i = 0; i < proof.size(); ++i) proof[i] = char(proof[i] ^ clientKey[i]);
    return proof.toHex();
}

void enableRoleWithPassword(PGconn* conn, const QString& role, const QString& password)
{
    const QByteArray name = role.toUtf8();
    PGresult* result = execStatement(conn, "SELECT sal, desafio FROM vorel.desafio_papel($1)", {name});
    const QByteArray salt = PQgetvalue(result, 0, 0), challenge = PQgetvalue(result, 0, 1);
    PQclear(result);

    result = execStatement(conn, "SELECT vorel.habilita_papel($1, $2)",
                           {name, rolePasswordProof(salt, challenge, password)});
    const bool enabled = qstrcmp(PQgetvalue(result, 0, 0), "t") == 0;
    PQclear(result);
    if (!enabled)
        throw EDatabaseError("28P01: Senha do papel " + role.toUpper().toStdString() + " inválida.", "28P01");

    char* quoted = PQescapeIdentifier(conn, name.constData(), size_t(name.size()));
    if (!quoted) throwServerError(conn, nullptr);
    const QByteArray setRole = QByteArray("SET ROLE ") + quoted;
    PQfreemem(quoted);
    PQclear(execStatement(conn, setRole, {}));
}
