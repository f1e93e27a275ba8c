/*
 * Declares a decorative control that shows a line, a frame or nothing, chosen by two public fields
 * read when it paints.
 */
#pragma once
#include "Control.h"
#include <QWidget>

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public QWidget, public TControlBase {
    Q_OBJECT
public:
    TBevel(QObject* owner, const QString& name, QWidget* parent);
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;

protected:
    void paintEvent(QPaintEvent* event) override;
};
