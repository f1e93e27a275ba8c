#pragma once
#include "ReportExport.h"
#include "ReportPipeline.h"

class TDataSet;

namespace vorel::report {

// The rows of a dataset, read in place: the dataset's cursor moves as the
// report prints, as the original report pipelines did.
class VOREL_REPORT_EXPORT DataSetPipeline : public ReportPipeline {
public:
    explicit DataSetPipeline(TDataSet* dataSet) : dataSet_(dataSet) {}
    TDataSet* dataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& fieldName) const override;
    QVariant value(const QString& fieldName) const override;

private:
    TDataSet* dataSet_;
};

} // namespace vorel::report
