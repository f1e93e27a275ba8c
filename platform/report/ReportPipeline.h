#pragma once
#include "ReportExport.h"
#include <QString>
#include <QVariant>

namespace vorel::report {

// The rows a report prints: the detail band prints once per row. Field names are
// looked up without regard to case. A QVariant's type tells numbers, dates and text
// apart for display formats; a null QVariant prints as nothing.
class VOREL_REPORT_EXPORT ReportPipeline {
public:
    virtual ~ReportPipeline();
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(const QString& fieldName) const = 0;
    // The value at the current row; null when the pipeline is at eof.
    // Throws ReportError for a field the pipeline does not have.
    virtual QVariant value(const QString& fieldName) const = 0;
};

} // namespace vorel::report
