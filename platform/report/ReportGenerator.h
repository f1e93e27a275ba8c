#pragma once
#include "Report.h"
#include <QLocale>
#include <optional>

namespace vorel::report {

// Lays a report out page by page: runs the before-print events in page order,
// resolves every element's content and breaks pages. Internal to the library.
class ReportGenerator {
public:
    explicit ReportGenerator(Report& report);
    ReportDocument run();

private:
    std::optional<PlacedBand> build(BandKind kind);
    void addTextItem(PlacedBand& band, const ReportTextElement& e, const QString& text);
    void placeFlow(BandKind kind);
    void place(PlacedBand band, double top);
    void startPage(bool first);
    void finishPage(bool last);
    double footerHeight() const;
    QString systemText(const ReportSystemField& e) const;

    Report& report_;
    ReportDocument doc_;
    QLocale locale_;
    QDateTime printed_;
    double left_ = 0, top_ = 0, bottom_ = 0, width_ = 0;   // printable area, mm
    double y_ = 0;
    bool pageHasFlow_ = false;
};

} // namespace vorel::report
