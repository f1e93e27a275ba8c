#include "ReportFont.h"
#include <QHash>

namespace vorel::report {

QString installedFamily(const QString& designFamily)
{
    // Liberation fonts are metric-compatible with the families the designs name,
    // so positions and wrapping match the original layouts.
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return map.value(designFamily.trimmed().toLower(), designFamily);
}

QFont toQFont(const ReportFont& font)
{
    QFont f(installedFamily(font.family));
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace vorel::report
