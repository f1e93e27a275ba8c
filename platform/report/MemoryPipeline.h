#pragma once
#include "ReportPipeline.h"
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace vorel::report {

// Rows held in memory: for tests and for reports whose data is already at hand.
class VOREL_REPORT_EXPORT MemoryPipeline : public ReportPipeline {
public:
    explicit MemoryPipeline(QStringList fieldNames);

    // Throws ReportError when the row's length differs from the field count.
    void addRow(const QVariantList& row);
    int rowCount() const { return int(rows_.size()); }

    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& fieldName) const override;
    QVariant value(const QString& fieldName) const override;

private:
    int indexOf(const QString& fieldName) const;
    QStringList fields_;
    std::vector<QVariantList> rows_;
    int current_ = 0;
};

} // namespace vorel::report
