#pragma once
#include "Control.h"
#include <QPlainTextEdit>

// Multi-line text: Enter is a new line (forms test for this class).
class TCustomMemo : public QPlainTextEdit, public TControlBase {
    Q_OBJECT
public:
    TCustomMemo(QObject* owner, const QString& name, QWidget* parent);
    QString Text() const { return toPlainText(); }
    TNotifyEvent OnChange;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    using TCustomMemo::TCustomMemo;
};
