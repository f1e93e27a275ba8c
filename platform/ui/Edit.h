#pragma once
#include "Control.h"
#include <QLineEdit>


class TEdit : public QLineEdit, public TControlBase {
    Q_OBJECT
public:
    TEdit(QObject* owner, const QString& name, QWidget* parent);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }
    void setColor(const QColor& color);

    TNotifyEvent OnChange;  // every change of the text, typed or set
};
