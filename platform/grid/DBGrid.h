/*
 * Declares a table view whose columns are objects of their own. The grid owns them by unique_ptr
 * and each column points back to it, so a column must not be used after its grid is gone or has
 * replaced its columns. A caption, width or visibility set on a column goes on to the grid, which
 * hands field names and captions to the model.
 */
#pragma once
#include "DataSetModel.h"
#include "ui/Control.h"
#include <QTableView>
#include <memory>
#include <vector>

class TDBGrid;

// A column of a TDBGrid, bound to a field by name.
class TColumn {
public:
    TColumn(TDBGrid* grid, QString fieldName, QString caption, int width);
    TDBGrid* Grid() const { return grid_; }
    int Index() const;
    QString FieldName() const { return fieldName_; }
    TField* Field() const;
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Width() const;
    void setWidth(int width);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

private:
    friend class TDBGrid;
    TDBGrid* grid_;
    QString fieldName_, caption_;
    int width_;
    bool visible_ = true;
};

// Powers of two, so that Options can hold several at once.
enum TDBGridOption { dgEditing = 1, dgTitles = 2, dgIndicator = 4, dgColumnResize = 8, dgColLines = 16,
                     dgRowLines = 32, dgTabs = 64, dgRowSelect = 128, dgAlwaysShowSelection = 256,
                     dgTitleClick = 512 };

// The plain data grid. Without columns of its own it shows every field.
// The selected column (SelectedIndex) and the dataset's current record are
// the view's current cell.
class TDBGrid : public QTableView, public TControlBase {
    Q_OBJECT
public:
    TDBGrid(QObject* owner, const QString& name, QWidget* parent);

    TDataSource* DataSource() const { return model_->DataSource(); }
    void setDataSource(TDataSource* source);
    TDataSetModel* dataModel() const { return model_; }

    TColumn* AddColumn(const QString& fieldName, const QString& caption = {}, int width = 64);
    int ColumnCount() const { return int(columns_.size()); }
    TColumn* Columns(int index) const { return columns_.at(size_t(index)).get(); }

    // The default sums to 127: dgRowSelect and dgTitleClick are off, so cells are selected singly
    // and OnTitleClick stays silent until its flag is added.
    int Options = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgEditing;
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    int SelectedIndex() const;
    void setSelectedIndex(int column);
    TField* SelectedField() const;

    std::function<void(TColumn* Column)> OnTitleClick;

    void columnsChanged();  // columns tell the grid

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void defaultColumns();
    void followDataSet(int row);
    TDataSetModel* model_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    // Set by the first AddColumn and not cleared again; from then on a model reset leaves columns_
    // alone.
    bool ownColumns_ = false;
    bool readOnly_ = false;
    bool syncing_ = false;
};
