/*
 * Enables a role by answering a challenge in two statements on one connection. The first fetches
 * the salt, iteration count and challenge; rolePasswordProof turns them and the password into a
 * hex proof; the second sends that proof and brings back the verdict.
 */
#include "RolePassword.h"
#include "Errors.h"
#include "internal/Connection.h"
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

// PBKDF2-HMAC-SHA-256 (RFC 8018) of one 32-byte block, which is all the key needs.
static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block's index, 1 as four big-endian bytes. The length is given because the literal
    // starts with a NUL and would otherwise read as empty.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result(), key = u;
    // Starts at 1 because key already holds the first round: a count of 3 adds two more.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype b = 0; b < key.size(); ++b) key[b] = char(key[b] ^ u[b]);
    }
    return key;
}

QByteArray rolePasswordProof(const QByteArray& saltHex, int iterations, const QByteArray& challenge, const QString& password)
{
    const QByteArray clientKey = pbkdf2Sha256(password.toUtf8(), QByteArray::fromHex(saltHex), iterations);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    QByteArray proof = QMessageAuthenticationCode::hash(challenge, storedKey, QCryptographicHash::Sha256);
    // XOR undoes itself: a holder of the stored key can compute the HMAC, recover the client key
    // and compare its hash.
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
    const PgResult challenged =
        execStatement(conn, "SELECT sal, iteracoes, desafio FROM vorel.desafio_papel($1)", {name});
    const QByteArray salt = PQgetvalue(challenged.get(), 0, 0), challenge = PQgetvalue(challenged.get(), 0, 2);
    const int iterations = QByteArray(PQgetvalue(challenged.get(), 0, 1)).toInt();

    // The server sets the session's role itself when the proof holds: the grant that
    // allows it lasts only as long as this statement's transaction.
    const PgResult answered = execStatement(conn, "SELECT vorel.habilita_papel($1, $2)",
                                            {name, rolePasswordProof(salt, iterations, challenge, password)});
    // The boolean comes as text; a NULL reads as an empty string and is refused too.
    if (qstrcmp(PQgetvalue(answered.get(), 0, 0), "t") != 0)
        throwDatabaseError("28P01: Senha do papel " + role.toUpper().toStdString() + " inválida.", "28P01");
}
