#pragma once
#include "DataSetModel.h"
#include "ui/Control.h"
#include <QMap>
#include <QPointer>
#include <QTableView>
#include <functional>

class TcxGridDBTableView;
#include "CxGridStyle.h"
#include "ui/ImageList.h"
class TcxGridFooter;
class TcxGridHeader;

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

// A column of a table view: a component of the form, bound to a field.
class TcxGridDBColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)  // so a translation component reaches it
public:
    TcxGridDBColumn(QObject* owner, const QString& name, TcxGridDBTableView* view);

    TcxGridDBTableView* GridView() const { return view_; }
    int Index() const;
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString FieldName() const { return fieldName_; }  // DataBinding.FieldName
    void setFieldName(const QString& name);
    TField* Field() const;
    int Width() const { return width_; }
    void setWidth(int width);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    // Options.MinWidth: fitting the columns to the view never makes this one narrower.
    int MinWidth = 0;
    Qt::Alignment HeaderAlignmentHorz = Qt::AlignLeft;
    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void setSortOrder(TcxDataSortOrder order);
    // Image only: the field's value picks a picture of the list (value ->
    // image index); no text.
    void setImages(TImageList* images, const QMap<int, int>& valueToImage);
    bool isImageColumn() const { return images_ != nullptr; }
    // The cell's text as shown may be another (a text the database writes in
    // Portuguese, shown in the user's language); the listing prints it too.
    std::function<QString(const QString&)> OnGetDisplayText;
    QString displayText(const QString& text) const { return OnGetDisplayText ? OnGetDisplayText(text) : text; }
    QPixmap imageFor(const QVariant& value) const;

private:
    TcxGridDBTableView* view_;
    QString caption_, fieldName_;
    int width_ = 64;
    bool visible_ = true;
    TcxDataSortOrder sortOrder_ = soNone;
    QPointer<TImageList> images_;
    QMap<int, int> valueToImage_;
};

// A footer summary under a column; Format as FormatFloat's ("Total:,0").
struct TcxGridDBTableSummaryItem {
    TcxSummaryKind Kind = skCount;
    QString FieldName;
    QString Format;
    TcxGridDBColumn* Column = nullptr;
};

// The DevExpress-style table view over a data source: columns sized to fill
// when ColumnAutoWidth, footer summaries, a style sheet, a sort indicator
// per column, the focused row following the dataset's current record.
class TcxGridDBTableView : public QTableView, public TControlBase {
    Q_OBJECT
public:
    TcxGridDBTableView(QObject* owner, const QString& name, QWidget* grid);
    ~TcxGridDBTableView() override;

    TDataSource* DataSource() const { return model_->DataSource(); }  // DataController.DataSource
    void setDataSource(TDataSource* source);
    TDataSetModel* dataModel() const { return model_; }

    int ColumnCount() const { return int(columns_.size()); }
    TcxGridDBColumn* Columns(int index) const { return columns_.at(index); }
    TcxGridDBColumn* GetColumnByFieldName(const QString& name) const;

    // OptionsView / OptionsData.
    void setColumnAutoWidth(bool on);
    bool ColumnAutoWidth() const { return autoWidth_; }
    void setFooter(bool on);
    bool Footer() const { return footer_; }
    // The view is read-only: rows change through the forms, never in the grid.
    bool ColumnSorting = true;  // a header click moves the sort indicator

    TcxGridDBTableSummaryItem* AddFooterSummary(TcxSummaryKind kind, const QString& fieldName,
                                                const QString& format, TcxGridDBColumn* column);
    QString FooterText(TcxGridDBColumn* column) const;  // what the footer shows under it

    void setStyleSheet(TcxGridTableViewStyleSheet* sheet);
    TcxGridTableViewStyleSheet* StyleSheet() const { return sheet_; }

    TcxGridDBColumn* FocusedColumn() const;  // Controller.FocusedColumn
    void setFocusedColumn(TcxGridDBColumn* column);
    int FocusedRowIndex() const;

    // Header click: the handler runs first, then the indicator moves
    // (none or descending -> ascending -> descending), so a handler reads
    // the order shown before the click.
    std::function<void(TcxGridDBTableView* Sender, TcxGridDBColumn* Column)> OnColumnHeaderClick;

    // Column bookkeeping (columns call these).
    void addColumn(TcxGridDBColumn* column);
    void columnsChanged();
    void fitColumns();
    QWidget* footerWidget() const;  // the grid places it under the view

protected:
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void applyStyle();

    TDataSetModel* model_;
    QList<TcxGridDBColumn*> columns_;
    TcxGridHeader* header_;

private:
    void headerClicked(int section);
    void followDataSet(int row);
    QString summaryText(const TcxGridDBTableSummaryItem& item) const;
    std::vector<std::unique_ptr<TcxGridDBTableSummaryItem>> summaries_;
    QPointer<TcxGridTableViewStyleSheet> sheet_;
    TcxGridFooter* footerWidget_;
    bool autoWidth_ = false;
    bool footer_ = false;
    bool syncing_ = false;
    int focusedColumn_ = 0;  // outlives the current index, which a reopen of the data set clears
    bool fitting_ = false;
    friend class ::TcxGridFooter;
    friend class ::TcxGridHeader;
};
