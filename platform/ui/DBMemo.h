/*
 * A multi-line editor for a field, with a guard for text it loads itself.
 */
#pragma once
#include "FieldDataLink.h"
#include "Memo.h"

class TDBMemo : public TDataAware<TCustomMemo> {
    Q_OBJECT
public:
    TDBMemo(QObject* owner, const QString& name, QWidget* parent);

private:
    void showField();
    bool loading_ = false;
};
