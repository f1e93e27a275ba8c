/*
 * Translates between a data set's link events and Qt's model protocol. resolve ties each column to
 * a field index and takes the record count; dataEvent then turns each event into a reset, a row
 * insertion or removal, or a repaint. rows_ is the count the views have been told of, so it
 * changes only between the matching begin and end calls. Writing goes the other way: followView
 * and setData move the data set's record first. Model row r is RecNo r + 1 throughout.
 */
#include "DataSetModel.h"
#include "ui/Application.h"
#include "ui/FieldDataLink.h"

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel()
{
    // source_ is a QPointer, so a source destroyed earlier reads as null here; a living one must
    // drop its link before the model goes.
    if (source_) source_->removeLink(this);
}

void TDataSetModel::setDataSource(TDataSource* source)
{
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    // Comes after the new link is in place and reuses the reset path, so views get the new rows
    // and current record at once; a null source leaves no rows.
    dataEvent(deDataSetChange, 0);
}

TDataSet* TDataSetModel::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void TDataSetModel::setFieldNames(const QStringList& names)
{
    beginResetModel();
    names_ = names;
    resolve();
    endResetModel();
}

void TDataSetModel::setCaptions(const QStringList& captions)
{
    captions_ = captions;
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TDataSetModel::resolve()
{
    fieldIndex_.clear();
    TDataSet* data = DataSet();
    const bool active = data && data->Active();
    rows_ = active ? data->RecordCount() : 0;
    if (names_.isEmpty()) {
        if (active)
            for (int i = 0; i < data->FieldCount(); ++i) fieldIndex_.push_back(i);
        return;
    }
    for (const QString& name : names_) {
        TField* f = active ? data->FindField(name) : nullptr;
        // A missing field still takes a slot, as -1, so that column i stays at fieldIndex_[i];
        // while the data set is closed every named column is -1.
        fieldIndex_.push_back(f ? f->Index() : -1);
    }
}

TField* TDataSetModel::field(int column) const
{
    TDataSet* data = DataSet();
    if (!data || !data->Active() || column < 0 || column >= int(fieldIndex_.size())) return nullptr;
    const int index = fieldIndex_[size_t(column)];
    return index >= 0 && index < data->FieldCount() ? data->Fields(index) : nullptr;
}

int TDataSetModel::currentRow() const
{
    TDataSet* data = DataSet();
    return data && data->Active() && !data->IsEmpty() ? data->RecNo() - 1 : -1;
}

bool TDataSetModel::followView(QObject* view, int row)
{
    TDataSet* data = DataSet();
    // With no data set there is nothing to follow, which counts as success, so the view keeps its
    // cell.
    if (!data || row == data->RecNo() - 1) return true;
    return Application()->dispatch(view, [&] { data->setRecNo(row + 1); });
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return names_.isEmpty() ? int(fieldIndex_.size()) : int(names_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    TField* f = field(index.column());
    if (!f || index.row() >= rows_) return {};
    switch (role) {
    case Qt::DisplayRole: return fieldDisplayText(f, DataSet()->valueAt(index.row(), f->Index()));
    case Qt::EditRole: return DataSet()->valueAt(index.row(), f->Index());
    case Qt::TextAlignmentRole:
        return int((isNumericFieldType(f->DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row indicator marks the dataset's current record, not a row number.
        if (role == Qt::DisplayRole) return section == currentRow() ? QStringLiteral("\u25B8") : QString();
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // A null caption falls through to the field's label and then to the column's field name, while
    // an empty one that is not null shows a blank header.
    if (section < captions_.size() && !captions_[section].isNull()) return captions_[section];
    if (TField* f = field(section)) return f->DisplayLabel;
    return section < names_.size() ? names_[section] : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!ReadOnly && field(index.column()) && !field(index.column())->ReadOnly) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TField* f = field(index.column());
    TDataSet* data = DataSet();
    if (role != Qt::EditRole || !f || !data) return false;
    // The field writes to the current record, so the data set must stand on the edited row before
    // anything is set.
    if (data->RecNo() != index.row() + 1) data->setRecNo(index.row() + 1);
    if (data->State() == dsBrowse) {
        // From browse state an edit starts only if the source allows it; in other states the value
        // goes straight to the field.
        if (!source_->AutoEdit) return false;
        data->Edit();
    }
    // Text goes through setAsString, so the field converts it to its own type. Repainting is left
    // to the field and record events in dataEvent.
    if (value.typeId() == QMetaType::QString) f->setAsString(value.toString());
    else f->setValue(value);
    return true;
}

void TDataSetModel::dataEvent(TDataEvent event, long info)
{
    switch (event) {
    case deDataSetChange:
        beginResetModel();
        resolve();
        endResetModel();
        emit currentRowChanged(currentRow());
        break;
    case deRowInserted:
        beginInsertRows({}, int(info), int(info));
        ++rows_;
        endInsertRows();
        emit currentRowChanged(currentRow());
        break;
    case deRowsAppended: {
        const int count = DataSet()->RecordCount() - rows_;
        // An event counts only if it starts where the known rows end. With rows_ 50, info 50 and
        // 80 records, rows 50 to 79 are inserted; the same event again finds a count of 0 and is
        // dropped.
        if (count <= 0 || info != rows_) break;
        beginInsertRows({}, rows_, rows_ + count - 1);
        rows_ += count;
        endInsertRows();
        break;
    }
    case deRowDeleted:
        if (info < 0 || info >= rows_) break;
        beginRemoveRows({}, int(info), int(info));
        --rows_;
        endRemoveRows();
        emit currentRowChanged(currentRow());
        break;
    case deFieldChange:
    case deRecordChange:
        if (const int row = currentRow(); row >= 0 && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    case deDataSetScroll:
        // The current-record mark is drawn in the vertical header, and the row it left is not
        // known here, so all the row headers are refreshed.
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        emit currentRowChanged(currentRow());
        break;
    case deUpdateRecord:
    case deUpdateState: break;
    }
}
