/*
 * A plain text editor that passes its changes to OnChange through dispatch.
 */
#include "Memo.h"
#include "Application.h"
#include "Component.h"

TCustomMemo::TCustomMemo(QObject* owner, const QString& name, QWidget* parent)
    : QPlainTextEdit(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    // Tab moves to the next control and is not typed into the text.
    setTabChangesFocus(true);
    // The signal also comes when the program sets the text.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange) Application()->dispatch(this, [this] { OnChange(this); });
    });
    created();
}
