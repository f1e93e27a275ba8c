/*
 * Shows a data set in a Qt table view, with columns, footer summaries and a current row shared
 * with the data set. The column setters for caption, field, width and visibility end in
 * columnsChanged, which passes names and captions to the model and then sets visibility, widths
 * and the current row. The row travels both ways: followDataSet moves the view to the data set's
 * row, currentChanged offers the view's row to the data set, and syncing_ keeps one from setting
 * off the other.
 */
#include "CxGridTableView.h"
#include "CxGridHeader.h"
#include "db/DisplayFormat.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "db/Value.h"
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

TcxGridDBColumn::TcxGridDBColumn(QObject* owner, const QString& name, TcxGridDBTableView* view)
    : QObject(view), view_(view)
{
    registerComponent(owner, this, name);
    // The view reads this column's name, caption, width and visibility during the call, so they
    // must be initialised before it; a derived class's own members are not yet.
    view_->addColumn(this);
}

// This position is also the model column and the header section, which is why Field can pass it to
// the model.
int TcxGridDBColumn::Index() const
{
    for (int i = 0; i < view_->ColumnCount(); ++i)
        if (view_->Columns(i) == this) return i;
    return -1;
}

void TcxGridDBColumn::setCaption(const QString& caption)
{
    caption_ = caption;
    view_->columnsChanged();
}

void TcxGridDBColumn::setFieldName(const QString& name)
{
    fieldName_ = name;
    view_->columnsChanged();
}

TField* TcxGridDBColumn::Field() const { return view_->dataModel()->field(Index()); }

void TcxGridDBColumn::setWidth(int width)
{
    width_ = width;
    view_->columnsChanged();
}

void TcxGridDBColumn::setVisible(bool visible)
{
    visible_ = visible;
    view_->columnsChanged();
}

void TcxGridDBColumn::setSortOrder(TcxDataSortOrder order)
{
    sortOrder_ = order;
    // Only the indicator changes: this does not reorder any rows.
    view_->horizontalHeader()->viewport()->update();
}

void TcxGridDBColumn::setImages(TImageList* images, const QMap<int, int>& valueToImage)
{
    images_ = images;
    valueToImage_ = valueToImage;
    view_->viewport()->update();
}

QPixmap TcxGridDBColumn::imageFor(const QVariant& value) const
{
    if (!images_ || value.isNull()) return {};
    bool ok = false;
    // Rounding lets a value held in floating point find its key: 1.9999 becomes 2. Text that is no
    // number, or a key without an entry, gives a null pixmap, and the delegate then draws only the
    // background.
    const int key = int(std::lround(value.toDouble(&ok)));
    if (!ok || !valueToImage_.contains(key)) return {};
    return images_->Picture(valueToImage_.value(key));
}

TcxGridDBTableView::TcxGridDBTableView(QObject* owner, const QString& name, QWidget* grid)
    : QTableView(grid), TControlBase(this), model_(new TDataSetModel(this)), header_(new TcxGridHeader(this))
{
    registerComponent(owner, this, name);
    footerWidget_ = new TcxGridFooter(this);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(makeCellDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    connect(model_, &TDataSetModel::currentRowChanged, this, [this](int row) { followDataSet(row); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { columnsChanged(); });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, footerWidget_, qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::dataChanged, footerWidget_, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionResized, footerWidget_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footerWidget_, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionClicked, this, [this](int section) { headerClicked(section); });
    created();
}

TcxGridDBTableView::~TcxGridDBTableView() = default;

QWidget* TcxGridDBTableView::footerWidget() const { return footerWidget_; }

void TcxGridDBTableView::setDataSource(TDataSource* source) { model_->setDataSource(source); }

void TcxGridDBTableView::addColumn(TcxGridDBColumn* column)
{
    columns_ << column;
    columnsChanged();
}

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const QString& name) const
{
    for (TcxGridDBColumn* column : columns_)
        if (column->FieldName().compare(name, Qt::CaseInsensitive) == 0) return column;
    return nullptr;
}

void TcxGridDBTableView::columnsChanged()
{
    QStringList names, captions;
    for (TcxGridDBColumn* column : columns_) {
        names << column->FieldName();
        captions << column->Caption();
    }
    // The comparison ends the recursion: the nested call finds equal names and goes on to the
    // layout.
    if (names != model_->fieldNames()) model_->setFieldNames(names);  // resets: comes back here
    model_->setCaptions(captions);
    for (int i = 0; i < columns_.size(); ++i) {
        setColumnHidden(i, !columns_[i]->Visible());
        if (!autoWidth_) setColumnWidth(i, columns_[i]->Width());
    }
    fitColumns();
    followDataSet(model_->currentRow());
    footerWidget_->update();
}

void TcxGridDBTableView::setColumnAutoWidth(bool on)
{
    autoWidth_ = on;
    // Columns fill the width; only minimum widths wider together than the view
    // bring the scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    columnsChanged();
}

void TcxGridDBTableView::fitColumns()
{
    // Resizing sections can bring on another resize event; fitting_ makes that nested call return.
    if (!autoWidth_ || fitting_) return;
    fitting_ = true;
    const int room = viewport()->width();
    // Columns whose share would fall under their minimum keep the minimum; the
    // others share what is left in proportion to their widths.
    QList<bool> atMinimum(columns_.size(), false);
    // Each pass either fixes one more column at its minimum or lays out the result, so the loop
    // ends. With room 300, minimums of 60 and widths 100, 100 and 400, column 0 would get 100 *
    // 300 / 600 = 50 and is fixed at 60; column 1 would then get 100 * 240 / 500 = 48 and is fixed
    // too; column 2 gets the remaining 180.
    for (bool again = true; again;) {
        again = false;
        int total = 0, free = room;
        for (int i = 0; i < columns_.size(); ++i) {
            if (!columns_[i]->Visible()) continue;
            if (atMinimum[i]) free -= columns_[i]->MinWidth;
            else total += std::max(1, columns_[i]->Width());
        }
        for (int i = 0; i < columns_.size(); ++i) {
            if (!columns_[i]->Visible() || atMinimum[i]) continue;
            if (total && columns_[i]->Width() * std::max(free, 0) / total < columns_[i]->MinWidth) {
                atMinimum[i] = again = true;
                break;
            }
        }
        if (again) continue;
        int used = 0, last = -1;
        for (int i = 0; i < columns_.size(); ++i) {
            if (!columns_[i]->Visible()) continue;
            const int w = atMinimum[i] ? columns_[i]->MinWidth : total ? columns_[i]->Width() * std::max(free, 0) / total : 0;
            header_->resizeSection(i, w);
            used += w;
            last = i;
        }
        // Integer division loses pixels, and the last visible column takes them unless it sits at
        // its minimum: three columns of equal width in 100 get 33, 33 and 34.
        if (last >= 0 && !atMinimum[last]) header_->resizeSection(last, header_->sectionSize(last) + room - used);
    }
    fitting_ = false;
}

void TcxGridDBTableView::setFooter(bool on)
{
    footer_ = on;
    footerWidget_->setVisible(on);
}

TcxGridDBTableSummaryItem* TcxGridDBTableView::AddFooterSummary(TcxSummaryKind kind, const QString& fieldName,
                                                                const QString& format, TcxGridDBColumn* column)
{
    // Each item has its own allocation, so the returned pointer stays good while the vector grows.
    summaries_.push_back(std::make_unique<TcxGridDBTableSummaryItem>(
        TcxGridDBTableSummaryItem{kind, fieldName, format, column}));
    footerWidget_->update();
    return summaries_.back().get();
}

QString TcxGridDBTableView::summaryText(const TcxGridDBTableSummaryItem& item) const
{
    TDataSet* data = model_->DataSet();
    if (!data || !data->Active() || item.Kind == skNone) return {};
    double result = 0;
    if (item.Kind == skCount) {
        result = data->RecordCount();
    } else {
        TField* field = data->FindField(item.FieldName);
        if (!field) return {};
        int n = 0;
        for (int row = 0; row < data->RecordCount(); ++row) {
            const QVariant v = data->valueAt(row, field->Index());
            if (v.isNull()) continue;
            const double x = v.toDouble();
            // The first value seeds the result; starting from 0 would make 0 the minimum of 5 and
            // 3.
            if (n == 0) result = x;
            else if (item.Kind == skMin) result = std::min(result, x);
            else if (item.Kind == skMax) result = std::max(result, x);
            else result += x;
            ++n;
        }
        if (n == 0) return {};
        // Nulls are left out of the divisor: 4, null and 8 average to 6. Nulls alone have already
        // given an empty text, not 0.
        if (item.Kind == skAverage) result /= n;
    }
    return item.Format.isEmpty() ? dbtext::localNumber(result) : dbtext::formatFloat(item.Format, result);
}

QString TcxGridDBTableView::FooterText(TcxGridDBColumn* column) const
{
    for (const auto& item : summaries_)
        if (item->Column == column) return summaryText(*item);
    return {};
}

void TcxGridDBTableView::setStyleSheet(TcxGridTableViewStyleSheet* sheet)
{
    sheet_ = sheet;
    applyStyle();
}

void TcxGridDBTableView::applyStyle()
{
    if (sheet_ && sheet_->Content.Font) {
        setFont(*sheet_->Content.Font);
        verticalHeader()->setDefaultSectionSize(QFontMetrics(*sheet_->Content.Font).height() + 5);
    }
    if (sheet_ && sheet_->Header.Font) header_->setFont(*sheet_->Header.Font);
    // Fonts are set first because the hint measures them. Colours are read from the sheet at each
    // paint but these heights are not, so a font changed later needs another call.
    header_->setFixedHeight(header_->sizeHint().height());
    viewport()->update();
    header_->viewport()->update();
    footerWidget_->update();
}

TcxGridDBColumn* TcxGridDBTableView::FocusedColumn() const
{
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    return column >= 0 && column < columns_.size() ? columns_[column] : nullptr;
}

void TcxGridDBTableView::setFocusedColumn(TcxGridDBColumn* column)
{
    const int index = columns_.indexOf(column);
    if (index < 0) return;
    // Kept even when there are no rows, so followDataSet can use this column once one arrives.
    focusedColumn_ = index;
    const int row = std::max(0, model_->currentRow());
    // With syncing_ set, currentChanged does not ask the data set to move.
    syncing_ = true;
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(row, index));
    syncing_ = false;
}

int TcxGridDBTableView::FocusedRowIndex() const { return model_->currentRow(); }

void TcxGridDBTableView::headerClicked(int section)
{
    if (section < 0 || section >= columns_.size()) return;
    TcxGridDBColumn* column = columns_[section];
    if (OnColumnHeaderClick) Application()->dispatch(this, [&] { OnColumnHeaderClick(this, column); });
    if (!ColumnSorting) return;
    // A first click marks ascending, the next descending, then ascending again. Clearing every
    // column before marking this one leaves a single indicator.
    const TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
    for (TcxGridDBColumn* other : columns_) other->setSortOrder(soNone);
    column->setSortOrder(next);
}

void TcxGridDBTableView::followDataSet(int row)
{
    if (syncing_) return;
    syncing_ = true;
    if (row >= 0 && model_->columnCount() > 0) {
        // The column already current is kept; without one, the remembered column is used, held
        // within the model's last column.
        const int column = currentIndex().isValid() ? currentIndex().column()
                                                    : std::min(focusedColumn_, model_->columnCount() - 1);
        const QModelIndex target = model_->index(row, column);
        setCurrentIndex(target);
        scrollTo(target);
    }
    viewport()->update();
    syncing_ = false;
}

void TcxGridDBTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (current.isValid()) focusedColumn_ = current.column();
    if (syncing_ || !current.isValid()) return;
    syncing_ = true;
    const bool moved = model_->followView(this, current.row());
    syncing_ = false;
    // A refused move sends the view back: going from row 3 to row 7 and refused, it returns to 3.
    // syncing_ is cleared first, or followDataSet would return at once.
    if (!moved) followDataSet(model_->currentRow());
}

void TcxGridDBTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Column shares depend on the viewport's width; without automatic width this call does
    // nothing.
    fitColumns();
}
