/*
 * Puts one table view and its footer into a grid widget. A level adds itself to the grid when
 * made; giving the first level a view calls showView, which empties the layout, hides the other
 * views and lays out the new one above its footer.
 */
#include "CxGrid.h"
#include "CxGridTableView.h"
#include "ui/Component.h"
#include <QVBoxLayout>

TcxGridLevel::TcxGridLevel(QObject* owner, const QString& name, TcxGrid* grid) : QObject(grid), grid_(grid)
{
    registerComponent(owner, this, name);
    grid_->addLevel(this);
}

void TcxGridLevel::setGridView(TcxGridDBTableView* view)
{
    view_ = view;
    // A view given to a later level is kept but not shown.
    if (grid_->Levels(0) == this) grid_->showView(view);
}

TcxGrid::TcxGrid(QObject* owner, const QString& name, QWidget* parent) : QWidget(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    created();
}

void TcxGrid::addLevel(TcxGridLevel* level) { levels_ << level; }


void TcxGrid::showView(TcxGridDBTableView* view)
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = box->takeAt(0)) delete item;
    // One view at a time: the others, shown before or never, step back.
    for (auto* other : findChildren<TcxGridDBTableView*>(Qt::FindDirectChildrenOnly)) {
        if (other == view) continue;
        other->hide();
        other->footerWidget()->hide();
    }
    if (!view) return;
    // Taking a new parent hides a widget, hence the show calls below.
    view->setParent(this);
    view->footerWidget()->setParent(this);
    box->addWidget(view, 1);
    box->addWidget(view->footerWidget());
    view->show();
    view->footerWidget()->setVisible(view->Footer());
}
