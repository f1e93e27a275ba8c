/*
 * Keeps a control and one dataset field in step. Events of the source arrive at dataEvent, which
 * has the control either show the field again (OnDataChange) or write its pending text
 * (OnUpdateData). Modified marks that pending text, and each path that shows the field again
 * clears it first, so a reload drops what was typed. The field is looked up by name on every call,
 * so a closed or exchanged dataset gives null and no stale pointer.
 */
#include "FieldDataLink.h"

TFieldDataLink::~TFieldDataLink()
{
    // source_ is a QPointer: a source destroyed before the link reads as null here.
    if (source_) source_->removeLink(this);
}

void TFieldDataLink::setDataSource(TDataSource* source)
{
    // Setting the same source again keeps the pending text; a real change discards it.
    if (source_ == source) return;
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    Modified = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    Modified = false;
    if (OnDataChange) OnDataChange();
}

TDataSet* TFieldDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

TField* TFieldDataLink::Field() const
{
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || fieldName_.isEmpty()) return nullptr;
    return dataSet->FindField(fieldName_);
}

bool TFieldDataLink::Editing() const
{
    const TDataSetState state = source_ ? source_->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

bool TFieldDataLink::Edit()
{
    if (Editing()) return true;
    TDataSet* dataSet = DataSet();
    if (!source_ || !source_->AutoEdit || !dataSet || !dataSet->Active()) return false;
    dataSet->Edit();
    // The state is read again, since the answer must reflect what the dataset did, not what was
    // asked.
    return Editing();
}

void TFieldDataLink::UpdateRecord()
{
    if (!Modified) return;
    if (OnUpdateData) OnUpdateData();  // a refusal leaves the text pending
    Modified = false;
}

void TFieldDataLink::dataEvent(TDataEvent event, long info)
{
    switch (event) {
    case deUpdateRecord: UpdateRecord(); break;
    case deUpdateState:
        if (OnStateChange) OnStateChange();
        // A cancelled edit shows the field again.
        if (!Editing()) {
            Modified = false;
            if (OnDataChange) OnDataChange();
        }
        break;
    case deFieldChange: {
        TField* field = Field();
        // With the field at index 2, a change of field 5 leaves the control and its pending text
        // alone; without a field the control is refreshed anyway.
        if (!field || field->Index() == info) {
            Modified = false;
            if (OnDataChange) OnDataChange();
        }
        break;
    }
    case deRowsAppended: break;  // the current record is as it was
    default:
        Modified = false;
        if (OnDataChange) OnDataChange();
        break;
    }
}

QString fieldDisplayText(const TField* field, const QVariant& value)
{
    const TFieldType type = field ? field->DataType() : ftUnknown;
    // Raw bytes are no text to show.
    if (type == ftBlob && !value.isNull() && value.isValid()) return QStringLiteral("(BLOB)");
    return TField::textOf(type, value);
}
