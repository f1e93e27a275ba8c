#pragma once
#include <QObject>

// One filter on the application turns Qt's deliveries into the components'
// events: shortcuts of popup menus (the focused control's menu, then its
// parents', then the form's), the form's key preview, the control's key
// events, enter and exit (the exit of a data-aware control writes its field
// first; a refused text keeps the focus), clicks, double clicks and context
// menus. Every handler runs through Application()->dispatch.
class TEventRouter : public QObject {
public:
    static void install();  // once; needs the QApplication

    // Runs the exit of the form's entered control when it has not run yet.
    // Returns false when the control refused to let go (focus kept).
    static bool exitEntered(class TForm* form, bool fromQt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QWidget* target, class QKeyEvent* event);
    void focusIn(QWidget* target);
    void focusOut(QWidget* target, Qt::FocusReason reason);
    bool mouse(QWidget* target, QEvent* event);
    bool contextMenu(QWidget* target, class QContextMenuEvent* event);
};
