#pragma once
#include "db/DataSource.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

// The rows of a data source's dataset, read live: every cell comes from
// TDataSet::valueAt when the view asks, and the dataset's link events keep
// the model in step (edits, inserts, deletes, reopening). No row is copied.
class TDataSetModel : public QAbstractTableModel, public TDataLink {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    // Field names of the columns in order; empty: every field of the dataset.
    void setFieldNames(const QStringList& names);
    QStringList fieldNames() const { return names_; }
    TField* field(int column) const;  // null when the dataset lacks it
    void setCaptions(const QStringList& captions);  // header texts; field labels otherwise
    bool ReadOnly = true;

    int currentRow() const;  // the dataset's current record, -1 when none
    // A view's cursor moved to `row`: the dataset follows through the view's
    // dispatch, so a record that cannot be left reaches the exception hook.
    // False when the dataset stayed where it was.
    bool followView(QObject* view, int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes the current row's field (the view edits only there); throws.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void dataEvent(TDataEvent event, long info) override;

signals:
    void currentRowChanged(int row);  // the dataset moved

private:
    void resolve();
    QPointer<TDataSource> source_;
    QStringList names_, captions_;
    std::vector<int> fieldIndex_;  // per column, -1 when absent
    int rows_ = 0;
};
