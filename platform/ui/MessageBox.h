#pragma once
#include <QString>
#include <functional>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgButton { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8, mbAbort = 16 };
inline constexpr int mbYesNo = mbYes | mbNo;
inline constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7 };

// The platform's message box: icon, buttons, captions in the active language.
int MessageDlg(const QString& message, TMsgDlgType type, int buttons);

// Tests answer message boxes here instead of a person; the answerer sees the
// text, the kind and the buttons, and returns the button pressed.
struct MessageBoxCall {
    QString message;
    TMsgDlgType type;
    int buttons;
};
using MessageBoxAnswerer = std::function<int(const MessageBoxCall&)>;
void setMessageBoxAnswerer(MessageBoxAnswerer answerer);  // empty: ask the user
