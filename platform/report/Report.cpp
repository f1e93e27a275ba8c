/*
 * Holds the report's bands by kind, works out the page measures and hands the layout to
 * ReportGenerator. writePdf() generates the pages anew on each call, so the events run again.
 */
#include "Report.h"
#include "ReportGenerator.h"
#include "ReportOutput.h"

namespace vorel::report {

Report::Report() = default;
Report::~Report() = default;

ReportBand& Report::addBand(BandKind kind, const QString& name, double height)
{
    // The lookup creates an empty slot for a new kind; a filled one means a duplicate.
    auto& slot = bands_[kind];
    if (slot)
        throw ReportError(QStringLiteral("The report already has a band of this kind: ")
                          + slot->name);
    slot = std::make_unique<ReportBand>(kind, name, height);
    return *slot;
}

ReportBand* Report::band(BandKind kind) const
{
    const auto it = bands_.find(kind);
    return it == bands_.end() ? nullptr : it->second.get();
}

ReportElement* Report::findElement(const QString& name) const
{
    // Bands are searched in BandKind order, so a name used twice is found in the title before the
    // detail.
    for (const auto& [kind, b] : bands_)
        if (ReportElement* e = b->find(name))
            return e;
    return nullptr;
}

QSizeF Report::paperSizeMm() const
{
    // A4 is 210 x 297 mm; landscape swaps it to 297 x 210, and margins of 10 leave 277 x 190
    // printable.
    const QSizeF portrait = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

double Report::printableWidthMm() const
{
    return paperSizeMm().width() - marginsMm.left() - marginsMm.right();
}

double Report::printableHeightMm() const
{
    return paperSizeMm().height() - marginsMm.top() - marginsMm.bottom();
}

double Report::bandWidth() const { return fromMm(printableWidthMm(), unit); }

ReportDocument Report::generate() { return ReportGenerator(*this).run(); }

void Report::writePdf(const QString& path) { report::writePdf(generate(), path); }

} // namespace vorel::report
