#pragma once
#include "ReportBand.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportExport.h"
#include "ReportPipeline.h"
#include "ReportUnits.h"
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <map>
#include <memory>

namespace vorel::report {

// A band report: paper, bands with elements, an optional pipeline. generate() runs
// the before-print events and lays the pages out; the result paints on any device
// (ReportOutput.h).
class VOREL_REPORT_EXPORT Report {
public:
    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report();

    QString title = QStringLiteral("Report");   // PDF title, printer job name
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    ReportUnit unit = ReportUnit::Millimetres;   // of element positions and band heights

    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    // Off: a pipeline without rows gives a report of no pages.
    bool printIfEmpty = true;

    // Not owned. Without a pipeline the detail band prints once.
    ReportPipeline* pipeline = nullptr;
    // The print date and time of system fields; the clock's when not set.
    QDateTime printDateTime;

    // Runs once before generation; setting print to false gives no pages.
    std::function<void(bool& print)> BeforePrint;

    // One band per kind; throws ReportError when the kind is already there.
    ReportBand& addBand(BandKind kind, const QString& name, double height);
    ReportBand* band(BandKind kind) const;

    // Looked up in every band without regard to case; nullptr when absent.
    ReportElement* findElement(const QString& name) const;
    // Throws ReportError when absent or of another kind.
    template <class T>
    T& element(const QString& name) const
    {
        if (auto* found = dynamic_cast<T*>(findElement(name)))
            return *found;
        throw ReportError(QStringLiteral("Report element not found: ") + name);
    }

    // Paper as oriented, and the area inside the margins.
    QSizeF paperSizeMm() const;
    double printableWidthMm() const;
    double printableHeightMm() const;
    // The printable width in the report's unit: the width of every band.
    double bandWidth() const;

    ReportDocument generate();
    // generate() and write the pages as a PDF file; throws ReportError on failure.
    void writePdf(const QString& path);

private:
    std::map<BandKind, std::unique_ptr<ReportBand>> bands_;
};

} // namespace vorel::report
