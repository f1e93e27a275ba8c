#pragma once
#include "ReportExport.h"
#include <QString>
#include <stdexcept>

namespace vorel::report {

// Raised for faults of a report's design or output: an unknown field or element name,
// a PDF that cannot be written, a page index out of range.
class VOREL_REPORT_EXPORT ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

} // namespace vorel::report
