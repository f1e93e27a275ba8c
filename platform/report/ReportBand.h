#pragma once
#include "ReportElements.h"
#include "ReportError.h"
#include "ReportExport.h"
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vorel::report {

// Page order: title and column header after the page header, details, summary after
// the last detail, page footer at the bottom of each page.
enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

class VOREL_REPORT_EXPORT ReportBand {
public:
    ReportBand(BandKind kind, QString name, double height);
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;
    ~ReportBand();

    BandKind kind() const { return kind_; }
    QString name;
    double height;         // in the report's unit; a stretching memo can make it taller
    QColor background;     // invalid: transparent
    bool enabled = true;

    // Runs each time the band is about to print (for a detail band: once per row,
    // with the pipeline on that row). Setting printBand to false skips it this time.
    std::function<void(bool& printBand)> BeforePrint;

    // Adds an element at the end of the paint order (later elements paint on top).
    template <class T>
    T& add(const QString& elementName)
    {
        auto element = std::make_unique<T>();
        element->name = elementName;
        T& ref = *element;
        elements_.push_back(std::move(element));
        return ref;
    }
    // Removes and destroys the element; false when it is not in this band.
    bool remove(const ReportElement* element);

    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return elements_; }
    // Looked up without regard to case; nullptr when absent.
    ReportElement* find(const QString& elementName) const;
    // Right edge (left + width) of the rightmost enabled element, 0 when empty.
    double rightmostEdge() const;

private:
    BandKind kind_;
    std::vector<std::unique_ptr<ReportElement>> elements_;
};

} // namespace vorel::report
