#pragma once
#include "FieldDataLink.h"
#include <QLabel>
#include <functional>

class TDBText : public QLabel, public TDBControlBase {
    Q_OBJECT
public:
    TDBText(QObject* owner, const QString& name, QWidget* parent);
    void setFontColor(const QColor& color);
    void setBold(bool bold);
    // The field's text as shown may be another (a text the database writes in
    // Portuguese, shown in the user's language).
    std::function<QString(const QString&)> OnGetText;
};
