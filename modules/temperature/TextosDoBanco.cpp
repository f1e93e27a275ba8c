/*
 * Translates the Portuguese texts found in database rows when they are displayed. Fixed texts are
 * looked up whole in the catalogue; expected-range texts contain numbers, so they are taken apart,
 * translated as a pattern and put together again.
 */
#include "TextosDoBanco.h"
#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Marked for the catalogue: the fixed texts of the statements.
[[maybe_unused]] const char* const kTextos[] = {
    QT_TRANSLATE_NOOP("TextosDoBanco", "Aprovado"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Reprovado"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Aprovado Resfriado - MI"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Aprovado Congelado - MI/ME"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Aprovado Congelado - MI"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Aprovado Congelado - ME"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Carreta"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Truk"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Outros"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Vencida"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Reprovada"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "A vencer"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Em dia"),
    QT_TRANSLATE_NOOP("TextosDoBanco", "Nunca aferido"),
};


}  // namespace

QString traduzTextoDoBanco(const QString& texto)
{
    // "Temperatura esperada de 0 à 7 Cº", with "  Variação: -3,5 Cº" after it when
    // the temperature misses the range.
    static const QRegularExpression faixa(
        QStringLiteral("^Temperatura esperada de (\\S+) à (\\S+) Cº(  (Variação: (\\S+) Cº)?)?$"));
    // For "Temperatura esperada de 0 à 7 Cº  Variação: -3,5 Cº" groups 1, 2 and 5 hold 0, 7 and
    // -3,5. Group 3 also matches two trailing spaces without a deviation, and these are kept.
    if (const auto m = faixa.match(texto); m.hasMatch()) {
        QString traduzido = QCoreApplication::translate("TextosDoBanco", "Temperatura esperada de %1 à %2 Cº").arg(m.captured(1), m.captured(2));
        if (m.capturedLength(3) > 0) traduzido += QStringLiteral("  ");
        if (m.capturedLength(4) > 0) traduzido += QCoreApplication::translate("TextosDoBanco", "Variação: %1 Cº").arg(m.captured(5));
        return traduzido;
    }
    // The bytes need a named variable, because the pointer passed to translate is valid only while
    // they live.
    const QByteArray fonte = texto.toUtf8();
    return QCoreApplication::translate("TextosDoBanco", fonte.constData());
}
