#pragma once
#include "Control.h"
#include "db/DataSource.h"
#include <QPointer>
#include <QWidget>

class QScrollBar;

// Repeated panels, one per row, RowCount of them visible. The controls are
// placed once, on Panel(); that panel stands on the current row and its
// controls edit it, while the other rows are drawn from their values. A
// click on another row's panel makes that row current.
class TDBCtrlGrid : public QWidget, public TControlBase, public TDataLink {
    Q_OBJECT
public:
    TDBCtrlGrid(QObject* owner, const QString& name, QWidget* parent);
    ~TDBCtrlGrid() override;

    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    int RowCount() const { return rowCount_; }
    void setRowCount(int rows);
    int PanelHeight() const;
    QWidget* Panel() const { return panel_; }
    int PanelIndex() const;  // visible slot of the current row, -1 when none

    void dataEvent(TDataEvent event, long info) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void sync();
    int rows() const;
    QPointer<TDataSource> source_;
    QWidget* panel_;
    QScrollBar* scroll_;
    int rowCount_ = 3;
    int top_ = 0;
};
