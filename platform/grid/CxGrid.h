/*
 * Declares a grid that keeps its levels in the order they were made, and levels that each point to
 * one view. Level 0 is special: setting its view makes the grid show it.
 */
#pragma once
#include "ui/Control.h"
#include <QWidget>

class TcxGridDBTableView;

// The grid control; its level shows one view filling it.
class TcxGridLevel : public QObject {
    Q_OBJECT
public:
    TcxGridLevel(QObject* owner, const QString& name, class TcxGrid* grid);
    TcxGridDBTableView* GridView() const { return view_; }
    void setGridView(TcxGridDBTableView* view);

private:
    class TcxGrid* grid_;
    TcxGridDBTableView* view_ = nullptr;
};

class TcxGrid : public QWidget, public TControlBase {
    Q_OBJECT
public:
    TcxGrid(QObject* owner, const QString& name, QWidget* parent);
    TcxGridLevel* Levels(int index) const { return levels_.at(index); }

    void addLevel(TcxGridLevel* level);
    void showView(TcxGridDBTableView* view);

private:
    QList<TcxGridLevel*> levels_;
};
