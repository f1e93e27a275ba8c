/*
 * A framed panel with a centred caption; the bevel becomes QFrame's frame style and the colour the
 * palette's Window role, so Qt paints both and only the caption needs paintEvent.
 */
#pragma once
#include "Control.h"
#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public QFrame, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TPanel(QObject* owner, const QString& name, QWidget* parent);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setBevelOuter(TBevelCut cut);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    TBevelCut bevelOuter_ = bvRaised;
};
