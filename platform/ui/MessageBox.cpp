/*
 * Shows a modal message box, or hands the call to an installed answerer, and returns a
 * TModalResult code. The button flags are matched against a fixed table, which also decides the
 * default button, and the clicked button is then looked up by pointer to find its result.
 */
#include "MessageBox.h"
#include "lang/Lang.h"
#include <QMessageBox>
#include <QPushButton>

namespace {
// While empty it tests false, and MessageDlg asks the user.
MessageBoxAnswerer answerer;
}

void setMessageBoxAnswerer(MessageBoxAnswerer a) { answerer = std::move(a); }

int MessageDlg(const QString& message, TMsgDlgType type, int buttons)
{
    // Returns before any widget is built, so an answered call opens no window.
    if (answerer) return answerer({message, type, buttons});
    const MessageBoxTexts texts = messageBoxTexts();
    QMessageBox box;
    switch (type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(texts.warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); box.setWindowTitle(texts.error); break;
    case mtInformation: box.setIcon(QMessageBox::Information); box.setWindowTitle(texts.information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(texts.confirmation); break;
    }
    box.setText(message);
    struct Choice { int flag; QString caption; QMessageBox::ButtonRole role; int result; };
    const Choice choices[] = {
        {mbYes, texts.yes, QMessageBox::YesRole, mrYes},
        {mbNo, texts.no, QMessageBox::NoRole, mrNo},
        {mbOK, texts.ok, QMessageBox::AcceptRole, mrOk},
        {mbCancel, texts.cancel, QMessageBox::RejectRole, mrCancel},
        {mbAbort, texts.abort, QMessageBox::DestructiveRole, mrAbort},
    };
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Choice& c : choices)
        if (buttons & c.flag) made.emplace_back(box.addButton(c.caption, c.role), c.result);
    // The default follows the table's order, not the place on screen: mbOK | mbCancel makes OK the
    // default, and mbYesNo makes it Yes.
    if (!made.empty()) box.setDefaultButton(qobject_cast<QPushButton*>(made.front().first));
    box.exec();
    // The buttons are custom ones, so exec's return value is no TModalResult; the pointers
    // recorded above give the answer.
    for (auto [button, result] : made)
        if (box.clickedButton() == button) return result;
    // Closed with Esc or the window's close box: the platform's Cancel.
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}
