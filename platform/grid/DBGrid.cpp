/*
 * Keeps a Qt table view in step with a data set through TDataSetModel. A model reset rebuilds the
 * default columns, unless AddColumn has supplied some, and columnsChanged then pushes captions,
 * widths, visibility and Options into the view. The cursor runs both ways: a cell change in the
 * view goes to the data set through followView, and a record change comes back as
 * currentRowChanged and followDataSet. Both directions share syncing_, which stops one from
 * setting off the other.
 */
#include "DBGrid.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include <QHeaderView>

TColumn::TColumn(TDBGrid* grid, QString fieldName, QString caption, int width)
    : grid_(grid), fieldName_(std::move(fieldName)), caption_(std::move(caption)), width_(width)
{
}

// Searched anew on each call, since a column stores no position; -1 means the grid does not hold
// this column.
int TColumn::Index() const
{
    for (int i = 0; i < grid_->ColumnCount(); ++i)
        if (grid_->Columns(i) == this) return i;
    return -1;
}

TField* TColumn::Field() const { return grid_->dataModel()->field(Index()); }

void TColumn::setCaption(const QString& caption)
{
    caption_ = caption;
    grid_->columnsChanged();
}

int TColumn::Width() const
{
    const int index = Index();
    // Once the column is in the grid the view's width counts, so a width the user has dragged is
    // reported though width_ still holds the one last set.
    return index >= 0 && grid_->model() ? grid_->columnWidth(index) : width_;
}

void TColumn::setWidth(int width)
{
    width_ = width;
    if (Index() >= 0) grid_->setColumnWidth(Index(), width);
}

void TColumn::setVisible(bool visible)
{
    visible_ = visible;
    grid_->setColumnHidden(Index(), !visible);
}

TDBGrid::TDBGrid(QObject* owner, const QString& name, QWidget* parent)
    : QTableView(parent), TControlBase(this), model_(new TDataSetModel(this))
{
    registerComponent(owner, this, name);
    setModel(model_);
    model_->ReadOnly = false;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(12);
    QFont titles = horizontalHeader()->font();
    titles.setBold(true);
    horizontalHeader()->setFont(titles);
    horizontalHeader()->setHighlightSections(false);
    connect(model_, &TDataSetModel::currentRowChanged, this, [this](int row) { followDataSet(row); });
    // Connected after setModel, so the view has already handled the reset, and lost its current
    // cell, when the columns are set up again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!ownColumns_) defaultColumns();
        columnsChanged();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!(Options & dgTitleClick) || !OnTitleClick || section >= ColumnCount()) return;
        Application()->dispatch(this, [this, section] { OnTitleClick(Columns(section)); });
    });
    created();
}

void TDBGrid::setDataSource(TDataSource* source) { model_->setDataSource(source); }

TColumn* TDBGrid::AddColumn(const QString& fieldName, const QString& caption, int width)
{
    // The first explicit column discards the default ones, so TColumn pointers taken from
    // Columns() before that dangle.
    if (!ownColumns_) columns_.clear();
    ownColumns_ = true;
    columns_.push_back(std::make_unique<TColumn>(this, fieldName, caption, width));
    QStringList names;
    for (const auto& c : columns_) names << c->FieldName();
    // Resets the model, whose modelReset handler runs columnsChanged; the new column must already
    // be in columns_ to get its caption and width there.
    model_->setFieldNames(names);
    return columns_.back().get();
}

void TDBGrid::defaultColumns()
{
    columns_.clear();
    TDataSet* data = model_->DataSet();
    if (!data || !data->Active()) return;
    for (int i = 0; i < data->FieldCount(); ++i) {
        TField* f = data->Fields(i);
        // DisplayWidth wins when set; otherwise the size, or 10 when there is none, is held
        // between 4 and 40 characters: size 2 gives 4, size 100 gives 40.
        const int chars = f->DisplayWidth > 0 ? f->DisplayWidth : std::clamp(f->Size() > 0 ? f->Size() : 10, 4, 40);
        columns_.push_back(std::make_unique<TColumn>(this, f->FieldName(), f->DisplayLabel,
                                                     fontMetrics().averageCharWidth() * chars + 8));
        if (!f->Visible) columns_.back()->visible_ = false;
    }
}

void TDBGrid::columnsChanged()
{
    QStringList captions;
    for (const auto& c : columns_) captions << (c->Caption().isEmpty() && c->Field() ? c->Field()->DisplayLabel : c->Caption());
    model_->setCaptions(captions);
    for (int i = 0; i < ColumnCount(); ++i) {
        setColumnWidth(i, columns_[size_t(i)]->width_);
        setColumnHidden(i, !columns_[size_t(i)]->Visible());
    }
    horizontalHeader()->setVisible(Options & dgTitles);
    verticalHeader()->setVisible(Options & dgIndicator);
    setShowGrid(Options & (dgColLines | dgRowLines));
    setSelectionBehavior(Options & dgRowSelect ? SelectRows : SelectItems);
    followDataSet(model_->currentRow());
}

void TDBGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Options is read here and not watched, so a later change of dgEditing takes effect at the
    // next call.
    model_->ReadOnly = readOnly || !(Options & dgEditing);
}

int TDBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void TDBGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= ColumnCount() || !model() || model()->rowCount() == 0) return;
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, model_->currentRow());
    setCurrentIndex(model()->index(row, column));
}

TField* TDBGrid::SelectedField() const { return model_->field(SelectedIndex()); }

void TDBGrid::followDataSet(int row)
{
    if (syncing_ || row < 0) return;
    syncing_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_->index(row, std::min(column, std::max(0, ColumnCount() - 1))));
    syncing_ = false;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    syncing_ = true;
    const bool moved = model_->followView(this, current.row());
    syncing_ = false;
    // A refused move puts the cursor back on the data set's record; syncing_ must be false again
    // by now, or followDataSet would return at once.
    if (!moved) followDataSet(model_->currentRow());
}
