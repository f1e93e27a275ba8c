#pragma once
#include "FieldDataLink.h"
#include <QLineEdit>

// Typing puts the dataset into edit; the text reaches the field on exit and
// when the row is posted. A text the field refuses (EConvertError) keeps the
// focus here, and the exit handler does not run.
class TDBEdit : public QLineEdit, public TDBControlBase {
    Q_OBJECT
public:
    TDBEdit(QObject* owner, const QString& name, QWidget* parent);

    QString Text() const { return text(); }
    void setColor(const QColor& color);
    bool ReadOnly() const { return isReadOnly(); }

    TNotifyEvent OnChange;

private:
    void showField();
};
