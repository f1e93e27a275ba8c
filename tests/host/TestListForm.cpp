#include "framework/ModuleForms.h"
#include "ui/Application.h"
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// Counts its showings on the QApplication (the test process reads that) and
// closes itself right away, like a user who opened the module and left.
class TestListForm : public QDialog {
public:
    explicit TestListForm(QObject* owner)
    {
        setObjectName("F_AfericaoTemperaturaVeicular");
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        qApp->setProperty("testFormsShown", qApp->property("testFormsShown").toInt() + 1);
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

const bool registered = (RegisterListFormFactory([](QObject* owner) -> QWidget* {
                             return Application()->CreateForm<TestListForm>(owner);
                         }),
                         true);

}  // namespace
