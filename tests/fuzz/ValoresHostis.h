#pragma once
#include <QString>
#include <QStringList>
#include <random>

// Typed values meant to break out of wherever they are put: quotes and
// backslashes for either literal syntax, comments, the section markers, the
// optional-section markers, parameter markers, line breaks and NULs, calls of
// the harness's marker function and of pg_sleep, look-alike quotes; mixed
// with the fixture's own words so that some values match rows.
class ValoresHostis {
public:
    explicit ValoresHostis(quint64 semente) : gerador_(semente) {}

    // A text value of at most `limite` characters.
    QString texto(int limite);
    // Something a user might type for a number or a date, often with a tail.
    QString numero();
    QString data();
    // A "DENTRO" list: quoted texts (inner quotes doubled) or plain numbers,
    // and now and then raw text.
    QString lista(bool numeros, int limite);
    // A plate as typed in the list's plate box.
    QString placa();

    int ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gerador_); }

private:
    std::mt19937_64 gerador_;
};

// The fragments the values are made of, for the harness's own control run.
const QStringList& fragmentosHostis();
