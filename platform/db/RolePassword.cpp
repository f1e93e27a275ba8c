#include "RolePassword.h"
#include "Errors.h"
#include "internal/Connection.h"
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

QByteArray rolePasswordProof(const QByteArray& salt, const QByteArray& challenge, const QString& password)
{
    const QByteArray clientKey = QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    QByteArray proof = QMessageAuthenticationCode::hash(challenge, storedKey, QCryptographicHash::Sha256);
    for (qsizetype i = 0; i < proof.size(); ++i) proof[i] = char(proof[i] ^ clientKey[i]);
    return proof.toHex();
}

void enableRoleWithPassword(DbHandle handle, const QString& role, const QString& password)
{
    enableRoleWithPassword(connectionOf(handle), role, password);
}

void enableRoleWithPassword(PGconn* conn, const QString& role, const QString& password)
{
    const QByteArray name = role.toUtf8();
    const PgResult challenged = execStatement(conn, "SELECT sal, desafio FROM vorel.desafio_papel($1)", {name});
    const QByteArray salt = PQgetvalue(challenged.get(), 0, 0), challenge = PQgetvalue(challenged.get(), 0, 1);

    const PgResult answered = execStatement(conn, "SELECT vorel.habilita_papel($1, $2)",
                                            {name, rolePasswordProof(salt, challenge, password)});
    if (qstrcmp(PQgetvalue(answered.get(), 0, 0), "t") != 0)
        throwDatabaseError("28P01: Senha do papel " + role.toUpper().toStdString() + " inválida.", "28P01");

    char* quoted = PQescapeIdentifier(conn, name.constData(), size_t(name.size()));
    if (!quoted) throwServerError(conn, PgResult());
    const QByteArray setRole = QByteArray("SET ROLE ") + quoted;
    PQfreemem(quoted);
    execStatement(conn, setRole, {});
}
