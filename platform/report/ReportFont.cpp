/*
 * Maps the font families named in report designs to installed ones through a single table. Both
 * toQFont, for report text, and substituteDesignFamilies, for widgets, read that table, so an
 * entry added there reaches both.
 */
#include "ReportFont.h"
#include <QHash>

namespace vorel::report {

namespace {

// Liberation fonts are metric-compatible with the families the designs name,
// so positions and wrapping match the original layouts.
const QHash<QString, QString>& installedFamilies()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return map;
}

}  // namespace

QString installedFamily(const QString& designFamily)
{
    // The table's keys are lower case to match this lookup; an unknown family comes back as given,
    // untrimmed.
    return installedFamilies().value(designFamily.trimmed().toLower(), designFamily);
}

void substituteDesignFamilies()
{
    for (auto it = installedFamilies().begin(); it != installedFamilies().end(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
}

QFont toQFont(const ReportFont& font)
{
    QFont f(installedFamily(font.family));
    // Qt accepts only point sizes above zero, so zero or less becomes 10 pt.
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace vorel::report
