#pragma once
#include "Session.h"
#include <QByteArray>
#include <QString>

// Oracle's "SET ROLE role IDENTIFIED BY password", as the suite database offers it:
// the server hands out the role's salt, iteration count and a one-time challenge of this
// session (vorel.desafio_papel), the client answers with a proof made from the password
// (vorel.habilita_papel), and the server then records the session as enabled and sets its
// role (vorel_user, or vorel_user_exclusao for a user with the delete right). The
// password never leaves this process.
// Throws EDatabaseError; a wrong password is "28P01: Senha do papel ROLE inválida.".
void enableRoleWithPassword(DbHandle handle, const QString& role, const QString& password);

// The answer to a challenge, in hex: client key XOR HMAC-SHA-256(stored key, challenge),
// where client key = PBKDF2-HMAC-SHA-256(password, salt, iterations) and stored key =
// SHA-256(client key), as the install stores it. `saltHex` as the server gives it.
QByteArray rolePasswordProof(const QByteArray& saltHex, int iterations, const QByteArray& challenge, const QString& password);
