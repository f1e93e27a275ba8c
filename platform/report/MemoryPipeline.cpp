/*
 * Serves a report from rows kept in a vector, with current_ as the cursor: first() rewinds it,
 * next() advances it and value() reads the row it is on.
 */
#include "MemoryPipeline.h"
#include "ReportError.h"

namespace vorel::report {

MemoryPipeline::MemoryPipeline(QStringList fieldNames) : fields_(std::move(fieldNames)) {}

void MemoryPipeline::addRow(const QVariantList& row)
{
    if (row.size() != fields_.size())
        throw ReportError(QStringLiteral("A row of %1 values for %2 fields")
                              .arg(row.size())
                              .arg(fields_.size()));
    rows_.push_back(row);
}

void MemoryPipeline::first() { current_ = 0; }

void MemoryPipeline::next()
{
    // The cursor stops at rowCount(), one past the last row; with no rows, eof() is true from the
    // start.
    if (!eof())
        ++current_;
}

bool MemoryPipeline::eof() const { return current_ >= rowCount(); }

int MemoryPipeline::indexOf(const QString& fieldName) const
{
    // With duplicate field names the first one wins.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool MemoryPipeline::hasField(const QString& fieldName) const { return indexOf(fieldName) >= 0; }

QVariant MemoryPipeline::value(const QString& fieldName) const
{
    const int index = indexOf(fieldName);
    if (index < 0)
        throw ReportError(QStringLiteral("Field not found in the report data: ") + fieldName);
    if (eof())
        return {};
    // The column index fits the row because addRow() refuses rows of another length.
    return rows_[size_t(current_)][index];
}

} // namespace vorel::report
