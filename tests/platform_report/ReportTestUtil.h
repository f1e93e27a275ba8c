/*
 * Turns a generated ReportDocument into values a test can compare: one helper gives the order of
 * bands as a short string, the other finds a placed item by element name.
 */
#pragma once
#include "ReportDocument.h"
#include <QStringList>

namespace vorel::report::test {

// "PH CH D23 PF | PH CH D1 S PF": the bands of each page, runs of details counted.
inline QString describe(const ReportDocument& doc)
{
    QStringList pages;
    for (const ReportPage& page : doc.pages) {
        QStringList parts;
        int details = 0;
        // Writes out the pending run of details, if there is one, and restarts the count, so 23
        // details and then a footer give "D23 PF".
        auto flush = [&] {
            if (details)
                parts << QStringLiteral("D%1").arg(details);
            details = 0;
        };
        for (const PlacedBand& band : page.bands) {
            if (band.kind == BandKind::Detail) {
                ++details;
                continue;
            }
            flush();
            switch (band.kind) {
            case BandKind::Title: parts << "T"; break;
            case BandKind::PageHeader: parts << "PH"; break;
            case BandKind::ColumnHeader: parts << "CH"; break;
            case BandKind::Summary: parts << "S"; break;
            case BandKind::PageFooter: parts << "PF"; break;
            case BandKind::Detail: break;
            }
        }
        // Without this a page that ends in details would lose its last run.
        flush();
        pages << parts.join(' ');
    }
    return pages.join(QStringLiteral(" | "));
}

// Returns the first match in band order, or null. The pointer leads into the page, so the document
// has to outlive it.
inline const PlacedItem* findItem(const ReportPage& page, const QString& name)
{
    for (const PlacedBand& band : page.bands)
        for (const PlacedItem& item : band.items)
            if (item.elementName == name)
                return &item;
    return nullptr;
}

} // namespace vorel::report::test
