/*
 * Shows a dataset as a stack of equal bands, with one live panel of controls on the current row
 * and the other rows painted as likenesses of those controls. sync() derives the first visible
 * row, the scroll bar and the panel's place from the dataset's row count and RecNo; data events,
 * resizes, scroll bar moves and clicks on a row lead to it. User input moves the dataset's current
 * row, and the view follows. Rows count from 0 here, RecNo from 1.
 */
#include "DBCtrlGrid.h"
#include "Application.h"
#include "Component.h"
#include "FieldDataLink.h"
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

TDBCtrlGrid::TDBCtrlGrid(QObject* owner, const QString& name, QWidget* parent)
    : QWidget(parent), TControlBase(this), panel_(new QWidget(this)), scroll_(new QScrollBar(Qt::Vertical, this))
{
    registerComponent(owner, this, name);
    panel_->setObjectName(name + "Panel");
    panel_->setAutoFillBackground(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    connect(scroll_, &QScrollBar::actionTriggered, this, [this] {
        // Scrolling moves the current row into the new window of rows.
        const int wanted = scroll_->sliderPosition();
        Application()->dispatch(this, [&] {
            TDataSet* data = source_ ? source_->DataSet() : nullptr;
            if (!data || !data->Active()) return;
            const int current = data->RecNo() - 1;
            // The current row moves just far enough to enter the wanted window. With 3 bands and
            // wanted 5, the window is rows 5 to 7: row 2 becomes row 5 (RecNo 6), and row 9
            // becomes row 7 (RecNo 8).
            if (current < wanted) data->setRecNo(wanted + 1);
            else if (current >= wanted + rowCount_) data->setRecNo(wanted + rowCount_);
        });
        // Also runs when the move threw, so that the bar goes back to match the row that is still
        // current.
        sync();
    });
    created();
}

TDBCtrlGrid::~TDBCtrlGrid()
{
    // The source must not keep a pointer to a grid that is gone.
    if (source_) source_->removeLink(this);
}

void TDBCtrlGrid::setDataSource(TDataSource* source)
{
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    sync();
}

void TDBCtrlGrid::setRowCount(int rows)
{
    // At least one band, because PanelHeight divides by this number.
    rowCount_ = std::max(1, rows);
    sync();
}

int TDBCtrlGrid::PanelHeight() const { return height() / rowCount_; }

int TDBCtrlGrid::rows() const
{
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    return data && data->Active() ? data->RecordCount() : 0;
}

int TDBCtrlGrid::PanelIndex() const
{
    // The result counts from top_, so it holds only while top_ is up to date; sync sets top_
    // before it asks. -1 means there is no active dataset.
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    if (!data || !data->Active()) return -1;
    if (data->IsEmpty()) return 0;  // the panel stands ready for the first row
    return data->RecNo() - 1 - top_;
}

void TDBCtrlGrid::sync()
{
    const int count = rows();
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    const int current = data && data->Active() && !data->IsEmpty() ? data->RecNo() - 1 : 0;
    // The window is first clamped to the rows that exist, then shifted as little as needed to hold
    // the current row. With 3 bands, top_ 0 and current 4, top_ becomes 2 and the panel sits in
    // the last band.
    top_ = std::clamp(top_, 0, std::max(0, count - rowCount_));
    if (current < top_) top_ = current;
    if (current >= top_ + rowCount_) top_ = current - rowCount_ + 1;
    scroll_->setRange(0, std::max(0, count - rowCount_));
    scroll_->setPageStep(rowCount_);
    // setValue does not emit actionTriggered, so this does not run the scroll handler again.
    scroll_->setValue(top_);
    const int barWidth = scroll_->sizeHint().width();
    scroll_->setGeometry(width() - barWidth, 0, barWidth, height());
    // Without an active dataset PanelIndex gives -1; the panel then rests, disabled, in the first
    // band.
    const int slot = std::max(0, PanelIndex());
    panel_->setGeometry(0, slot * PanelHeight(), width() - barWidth, PanelHeight());
    panel_->setEnabled(data && data->Active());
    update();
}

void TDBCtrlGrid::dataEvent(TDataEvent event, long)
{
    if (event != deUpdateRecord) sync();
}

void TDBCtrlGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sync();
}

void TDBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    const int count = rows(), h = PanelHeight(), w = panel_->width();
    const int current = PanelIndex();
    for (int slot = 0; slot < rowCount_; ++slot) {
        const QRect band(0, slot * h, w, h);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(band.bottomLeft(), band.bottomRight());
        const int row = top_ + slot;
        // The live panel covers the current band, and bands past the last row keep only their
        // dividing line.
        if (slot == current || row >= count || !data) continue;
        // Another row: its values drawn where the panel's controls stand.
        for (QWidget* child : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            TControlBase* control = TControlBase::of(child);
            TFieldDataLink* link = control ? control->fieldLink() : nullptr;
            TField* field = link ? link->Field() : nullptr;
            // Only controls tied to a field are drawn, so one without a field shows in the current
            // row alone.
            if (!field || child->isHidden()) continue;
            // The child's geometry is relative to the panel, whose left edge is at 0, so moving it
            // down to the band is enough.
            const QRect r = child->geometry().translated(0, band.top());
            // Read by row number: making the row current would move the panel and ask for yet
            // another paint.
            const QVariant value = data->valueAt(row, field->Index());
            const QString text = fieldDisplayText(field, value).trimmed();
            if (auto* combo = qobject_cast<QComboBox*>(child)) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.rect = r;
                option.currentText = text;
                option.editable = combo->isEditable();
                // initFrom copies the live control's state, and its focus or hover must not appear
                // on other rows.
                option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                style()->drawComplexControl(QStyle::CC_ComboBox, &option, &p, this);
                style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &p, this);
                continue;
            }
            QStyleOptionFrame option;
            option.initFrom(child);
            option.rect = r;
            option.lineWidth = 1;
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
            p.setPen(palette().color(QPalette::Text));
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent* event)
{
    // The lower bound of 1 matters when the grid has fewer pixels than bands and PanelHeight is 0.
    const int slot = event->position().toPoint().y() / std::max(1, PanelHeight());
    const int row = top_ + slot;
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    if (!data || !data->Active() || row >= rows()) return;
    const QPoint inPanel(event->position().toPoint().x(), event->position().toPoint().y() - slot * PanelHeight());
    // The row has to become current before the focus is set, because sync then brings the panel
    // under the mouse and the point within the band finds the control. A move that throws ends
    // here, with the focus unchanged.
    if (!Application()->dispatch(this, [&] { data->setRecNo(row + 1); })) return;
    sync();
    if (QWidget* child = panel_->childAt(inPanel)) child->setFocus(Qt::MouseFocusReason);
}

void TDBCtrlGrid::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch reports 120 and so moves one row. Turning the wheel up gives a positive
    // step, which is negated to move towards the first row.
    const int steps = event->angleDelta().y() / 120;
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    if (steps && data && data->Active()) Application()->dispatch(this, [&] { data->MoveBy(-steps); });
}
