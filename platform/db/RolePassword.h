#pragma once
#include "Session.h"
#include <QByteArray>
#include <QString>

// Oracle's "SET ROLE role IDENTIFIED BY password", as the suite database offers it:
// the server hands out the role's salt and a one-time challenge of this session
// (vorel.desafio_papel), the client answers with a proof made from the password
// (vorel.habilita_papel), the server records the session as enabled and only then
// does SET ROLE give the role anything. The password never leaves this process.
// Throws EDatabaseError; a wrong password is "28P01: Senha do papel ROLE inválida.".
void enableRoleWithPassword(DbHandle handle, const QString& role, const QString& password);

// The answer to a challenge, in hex: client key XOR HMAC-SHA-256(stored key,
// challenge), where client key = SHA-256(salt || password) and stored key =
// SHA-256(client key), as the install stores it.
QByteArray rolePasswordProof(const QByteArray& salt, const QByteArray& challenge, const QString& password);
