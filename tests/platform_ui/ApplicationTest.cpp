/*
 * Tests how the application object handles errors raised in handlers, plus its hidden window and
 * the cursor guard. Errors enter through dispatch or HandleException and leave either through the
 * OnException hook or as a message box; the fixture records both ends, so a test can tell which
 * way an error went. The application object is shared by the tests, so the fixture takes its
 * callbacks out again after each one.
 */
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records what reaches the hook and the default box.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Answers at once, so no real box opens and waits for a click.
        setMessageBoxAnswerer([this](const MessageBoxCall& call) {
            boxes.push_back(call);
            return mrOk;
        });
    }
    // Both callbacks capture the fixture, while the application object outlives it; left in place,
    // they would point at a destroyed test.
    void TearDown() override
    {
        Application()->OnException = nullptr;
        setMessageBoxAnswerer(nullptr);
    }
    void hook()
    {
        Application()->OnException = [this](QObject*, const std::exception& e) { hooked << QString::fromUtf8(e.what()); };
    }

    std::vector<MessageBoxCall> boxes;
    QStringList hooked;
};

// A form whose creation and show handlers fail, run the way forms run them.
class FailingForm : public QWidget {
public:
    explicit FailingForm(QObject* owner)
    {
        // The form has no widget parent, so it follows its owner through this signal. With the
        // form as context object, the connection ends if the form is deleted first.
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
        // dispatch swallows the throw, so the constructor carries on and sets created; an escaping
        // exception would leave no form at all.
        Application()->dispatch(this, [] { throw std::runtime_error("create failed"); });
        created = true;
    }
    bool created = false;

protected:
    void showEvent(QShowEvent*) override
    {
        Application()->dispatch(this, [] { throw std::runtime_error("show failed"); });
    }
};

TEST_F(ApplicationTest, ErrorsGoToTheHookOrElseTheDefaultBox)
{
    // The error is an exception_ptr so that it can also hold something that is not a
    // std::exception. EAbort is silent with or without a hook. The int cannot be passed to the
    // hook, whose parameter is a std::exception, so it goes to the box even when a hook is set.
    struct Case {
        bool withHook;
        std::exception_ptr error;
        QStringList hooked;
        QStringList boxed;
    };
    const Case cases[] = {
        {true, std::make_exception_ptr(std::runtime_error("falhou")), {"falhou"}, {}},
        {false, std::make_exception_ptr(std::runtime_error("falhou")), {}, {"falhou"}},
        {true, std::make_exception_ptr(EAbort()), {}, {}},
        {false, std::make_exception_ptr(EAbort()), {}, {}},
        {true, std::make_exception_ptr(42), {}, {"Erro desconhecido"}},
    };
    for (const Case& c : cases) {
        boxes.clear();
        hooked.clear();
        if (c.withHook) hook(); else Application()->OnException = nullptr;
        Application()->HandleException(nullptr, c.error);
        QStringList boxed;
        for (const auto& b : boxes) {
            boxed << b.message;
            EXPECT_EQ(b.type, mtError);
            EXPECT_EQ(b.buttons, mbOK);
        }
        EXPECT_EQ(hooked, c.hooked);
        EXPECT_EQ(boxed, c.boxed);
    }
}

TEST_F(ApplicationTest, DispatchCatchesEverythingAndReportsIt)
{
    hook();
    EXPECT_TRUE(Application()->dispatch(nullptr, [] {}));
    EXPECT_FALSE(Application()->dispatch(nullptr, [] { throw std::runtime_error("no handler"); }));
    EXPECT_FALSE(Application()->dispatch(nullptr, [] { throw 7; }));
    EXPECT_FALSE(Application()->dispatch(nullptr, [] { Abort(); }));
    // Of the three failures, the runtime_error reaches the hook, the int becomes the one box, and
    // Abort leaves no trace beyond the false result.
    EXPECT_EQ(hooked, QStringList{"no handler"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Erro desconhecido");
}

TEST_F(ApplicationTest, AFailingHookShowsBothErrors)
{
    Application()->OnException = [](QObject*, const std::exception&) { throw std::runtime_error("hook broke"); };
    Application()->HandleException(nullptr, std::make_exception_ptr(std::runtime_error("first")));
    // The original error is shown first, so a broken hook does not hide it.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, "first");
    EXPECT_EQ(boxes[1].message, "hook broke");
}

TEST_F(ApplicationTest, FormHandlerErrorsReachTheHookAndTheFormStillComesUp)
{
    hook();
    auto* form = Application()->CreateForm<FailingForm>(nullptr);
    EXPECT_TRUE(form->created);
    EXPECT_EQ(Application()->MainForm.data(), form);
    form->show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(hooked, (QStringList{"create failed", "show failed"}));
    delete form;
}

TEST_F(ApplicationTest, CursorGuardRestoresWhenAnErrorLeavesTheScope)
{
    try {
        // Qt keeps override cursors on a stack. Both guards are destroyed while the exception
        // unwinds, before the catch block is entered, so the stack is empty at the check below;
        // one missed restore would leave a wait cursor.
        TCursorGuard outer;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        TCursorGuard inner;
        throw std::runtime_error("search failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ApplicationTest, HiddenWindowIsMadeOnceAndNeverShown)
{
    Application()->CreateHandle();
    // The second call must reuse the window. The count below would otherwise be 2, since
    // topLevelWidgets also lists hidden windows.
    Application()->CreateHandle();
    EXPECT_TRUE(Application()->HasHandle());
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "ApplicationWindow") {
            ++windows;
            EXPECT_FALSE(w->isVisible());
        }
    EXPECT_EQ(windows, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The application object owns a hidden widget, so it is destroyed while QApplication still
    // exists; app itself goes when main returns.
    TApplication::destroyInstance();
    return result;
}
