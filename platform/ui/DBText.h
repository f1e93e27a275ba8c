#pragma once
#include "FieldDataLink.h"
#include <QLabel>

class TDBText : public QLabel, public TDBControlBase {
    Q_OBJECT
public:
    TDBText(QObject* owner, const QString& name, QWidget* parent);
    void setFontColor(const QColor& color);
    void setBold(bool bold);
};
