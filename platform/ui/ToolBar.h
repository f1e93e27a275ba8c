#pragma once
#include "Control.h"
#include <QPointer>
#include <QWidget>

// Lays its children out left to right in creation order; hidden ones take no
// room. Buttons get ButtonHeight.
class TToolBar : public QWidget, public TControlBase {
    Q_OBJECT
public:
    TToolBar(QObject* owner, const QString& name, QWidget* parent);

    int ButtonHeight = 22;
    int ButtonWidth = 23;
    bool Flat = true;
    void setColor(const QColor& color);

    // Components call it when created; again after a change of size.
    void addControl(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    QList<QPointer<QWidget>> controls_;
    bool laying_ = false;
};

enum TToolButtonStyle { tbsSeparator, tbsDivider };

// Room between tool bar buttons; a divider draws a groove.
class TToolButton : public QWidget, public TControlBase {
    Q_OBJECT
public:
    TToolButton(QObject* owner, const QString& name, QWidget* parent, TToolButtonStyle style, int width);
    TToolButtonStyle Style;

protected:
    void paintEvent(QPaintEvent* event) override;
};
