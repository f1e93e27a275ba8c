#pragma once
#include "Control.h"
#include <QLayout>

// The platform's alignment: top, bottom, left and right children take their
// own height or width from the remaining room in the order they were
// aligned; client children fill what is left. Unaligned children keep their
// geometry.
class TAlignLayout : public QLayout {
public:
    explicit TAlignLayout(QWidget* parent);
    ~TAlignLayout() override;

    void addAligned(QWidget* widget);
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> items_;
};
