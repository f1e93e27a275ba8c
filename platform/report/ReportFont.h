#pragma once
#include "ReportExport.h"
#include <QColor>
#include <QFont>
#include <QString>

namespace vorel::report {

// The font of a text element as the report design names it ("Arial", points).
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
};

// The one place where design family names become installed fonts
// ("Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif", ...).
VOREL_REPORT_EXPORT QString installedFamily(const QString& designFamily);

// Makes widgets that name a design family ("Verdana", "Tahoma") get its
// installed font, not fontconfig's fallback, which on a bare machine is a
// monospace one.
VOREL_REPORT_EXPORT void substituteDesignFamilies();

// A QFont for the design font at its nominal point size, unhinted, so that widths
// scale linearly and text measured once lays out the same on every device.
VOREL_REPORT_EXPORT QFont toQFont(const ReportFont& font);

} // namespace vorel::report
