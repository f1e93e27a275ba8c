/*
 * Forwards a report's walk over the rows to a dataset; a null or inactive one counts as having no
 * rows.
 */
#include "DataSetPipeline.h"
#include "ReportError.h"
#include "db/DataSet.h"

namespace vorel::report {

void DataSetPipeline::first()
{
    if (dataSet_ && dataSet_->Active()) dataSet_->First();
}

void DataSetPipeline::next()
{
    if (dataSet_ && dataSet_->Active()) dataSet_->Next();
}

bool DataSetPipeline::eof() const
{
    return !dataSet_ || !dataSet_->Active() || dataSet_->Eof();
}

bool DataSetPipeline::hasField(const QString& fieldName) const
{
    return dataSet_ && dataSet_->FindField(fieldName);
}

QVariant DataSetPipeline::value(const QString& fieldName) const
{
    TField* field = dataSet_ ? dataSet_->FindField(fieldName) : nullptr;
    // The field is checked before the end of the rows, so an unknown name throws even when there
    // is nothing to read; a known one then gives an invalid QVariant.
    if (!field) throw ReportError(QStringLiteral("Campo '%1' não encontrado").arg(fieldName));
    if (eof()) return QVariant();
    return field->Value();
}

} // namespace vorel::report
