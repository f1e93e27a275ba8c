/*
 * Builds the fuzz inputs by joining randomly chosen pieces. Choices are drawn through ate from the
 * object's one random engine, so a value depends on the seed and on the draws made before it;
 * adding or removing a draw changes the values that follow. texto supplies the raw material, and
 * the other generators start from plausible entries and use it for tails or whole values.
 */
#include "ValoresHostis.h"

namespace {

const QStringList& palavras()
{
    // Several words contain a quote, backslash, % or _ and are also stored in the harness's table,
    // so correct handling has to find their rows, not merely avoid an error.
    static const QStringList lista{
        QStringLiteral("alfa"), QStringLiteral("Beta"), QStringLiteral("O'Brien"), QString::fromUtf8("João"),
        QString::fromUtf8("JOÃO"), QStringLiteral("back\\slash"), QStringLiteral("a%b"), QStringLiteral("under_score"),
        QStringLiteral("ABC-1234"), QStringLiteral("Thermo King"), QStringLiteral("A"), QStringLiteral("1"),
    };
    return lista;
}

// NUL is appended as a QChar because fromUtf8 stops at the first NUL of a C string.
const QString kSoltos = QString::fromUtf8("'\"\\;:%_-/*$()=,.|&?!EeUu0129 \t\n\r") + QChar(0) + QChar(0x2028)
                      + QChar(0x85) + QChar(0x2019) + QChar(0xFF07) + QChar(0x02BC);

}  // namespace

const QStringList& fragmentosHostis()
{
    static const QStringList lista = [] {
        // The section markers come both bare and between line breaks, so they can land inside a
        // line or on one of their own. Entries are picked by index, so a change to the list also
        // changes what a given seed produces.
        QStringList l{
            "'", "''", "\\", "\\'", "\\\\'", "' OR '1'='1", "' OR fuzz.marca() OR '", "'||fuzz.marca_texto()||'",
            "') OR fuzz.marca() --", "\\' OR fuzz.marca() --", "\\' OR 1=1 --", "' OR 1=1 --", "\\'||fuzz.marca_texto()||\\'",
            "'; SELECT fuzz.marca(); --", "$$", "$q$", "$$||fuzz.marca_texto()||$$", "E'\\\\''", "E'\\''",
            "U&'\\0027'", "\"", "\" OR \"", "--", "/*", "*/", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
            "\n/* Clausula WHERE */\n", "\r\n/* Clausula ORDER BY */\r\n", "\nWHERE fuzz.marca()\n", "\n", "\r\n", "\r",
            "\t", ";", ":", "::", ":PLACA", ":codigo_empresa", ":filtro_1", ":pesquisa", ":1", "%", "_", "%%",
            "\\%", "\\_", "/*F_PLACA(I)*/", "/*F_PLACA(F)*/", "F_PLACA(R)*/", "/*F_PLACA(R)",
            "/*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/", "' OR pg_sleep(5) IS NULL OR '", "\\' OR pg_sleep(5) IS NULL --",
            "1=1", " OR ", " AND ", ") OR (1=1", "' UNION SELECT NULL --", "CHR(39)", "\\x27", "%27", "0x27",
            "' AND fuzz.marca() AND '", "\\\\", "'\\", "\\''",
        };
        l << QString(QChar(0)) << QString(QChar(0x2028)) << QString(QChar(0x85)) << QString(QChar(0x02BC))
          << QString(QChar(0xFF07)) << QString(QChar(0x2019)) << QString::fromUtf8("ção") << QString::fromUtf8("Ω");
        return l;
    }();
    return lista;
}

QString ValoresHostis::texto(int limite)
{
    QString valor;
    const int pedacos = 1 + ate(4);
    for (int i = 0; i < pedacos; ++i) {
        // Of the four equally likely values, two pick a fragment, one a word and one a run of one
        // to three loose characters.
        const int tipo = ate(4);
        if (tipo < 2) valor += fragmentosHostis().at(ate(int(fragmentosHostis().size())));
        else if (tipo == 2) valor += palavras().at(ate(int(palavras().size())));
        else
            for (int n = 1 + ate(3); n > 0; --n) valor += kSoltos.at(ate(int(kSoltos.size())));
    }
    return valor.left(limite);
}

QString ValoresHostis::numero()
{
    static const QStringList numeros{"1", "5", "-1.5", "+.5", "7.", "0", "12", "1e3", "1,5", "99999999999"};
    QString valor = numeros.at(ate(int(numeros.size())));
    if (ate(2)) valor += texto(20);
    return valor.left(40);
}

QString ValoresHostis::data()
{
    // 29/02/2024 exists because 2024 is a leap year; 31/02/2024 does not exist.
    static const QStringList datas{"01/02/2024", "1/3/2024", "31/12/2025", "29/02/2024", "31/02/2024", "2024-01-02"};
    QString valor = datas.at(ate(int(datas.size())));
    if (ate(2)) valor += texto(20);
    return valor.left(40);
}

QString ValoresHostis::lista(bool numeros, int limite)
{
    // One list in four is raw text with no list syntax around it.
    if (ate(4) == 0) return texto(limite);
    QStringList itens;
    for (int n = 1 + ate(3); n > 0; --n) {
        if (numeros) {
            // Keeps what comes before the first space: "5' OR '1'='1" becomes "5'".
            itens << numero().section(QLatin1Char(' '), 0, 0);
        } else {
            QString item = ate(2) ? texto(12) : palavras().at(ate(int(palavras().size())));
            // Doubling makes the item a proper quoted text, O'Brien becoming 'O''Brien'.
            item.replace(QLatin1Char('\''), QLatin1String("''"));
            itens << QLatin1Char('\'') + item + QLatin1Char('\'');
        }
    }
    // The cut may remove the last item's closing quote, so unterminated lists occur too.
    return itens.join(ate(2) ? QStringLiteral(", ") : QStringLiteral(",")).left(limite);
}

QString ValoresHostis::placa()
{
    static const QStringList placas{"", "ABC-1234", "BJN 5365", "XYZ-9876"};
    // Two times in three a listed plate, which may be the empty one; otherwise raw text.
    return ate(3) ? placas.at(ate(int(placas.size()))) : texto(20);
}
