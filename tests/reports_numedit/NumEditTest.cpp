/*
 * Checks a numeric edit box at two levels: its static functions that turn numbers into text and
 * back, and a live box in a window that receives keys, clicks and focus changes. The fixture
 * places the box beside a plain edit, so that moving the focus between the two makes the box
 * format its text, check its range and fire its events. A subclass counts the beeps, which is how
 * refused input is recognised. Expected texts follow the Brazilian locale, with a comma for
 * decimals and a dot for thousands, so the locale is set before a test depends on it.
 */
#include "ui/Application.h"
#include "reports/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Replaces the sound with a counter, so a test can tell refused input from input that simply
// changed nothing.
class CountingNumEdit : public TNumEdit
{
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// A window with the box and a plain edit to move the focus to.
class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the box is built, so that it starts out with comma and dot in their Brazilian
        // roles.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Both edits belong to the window as their parent; these pointers are valid only as long
        // as it lives.
        edit = new CountingNumEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        // Starting outside the box makes the first Enter() a real focus change, with its
        // formatting and events.
        other->setFocus();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(other->hasFocus());
    }

    // Tests install hooks that capture their local variables, so the hook must not survive the
    // test.
    void TearDown() override { Application()->OnException = nullptr; }

    // The reason matters: a tab move counts as a visit to the box, whereas a popup reason does
    // not.
    void Enter() { edit->setFocus(Qt::TabFocusReason); }
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    // Backspace and the clipboard keys are written as the characters they type.
    void Type(const QString& keys)
    {
        for (const QChar c : keys) {
            // The control codes are the letter's place in the alphabet: 3 is Ctrl+C, 22 is Ctrl+V
            // and 24 is Ctrl+X. Other characters go through Latin-1, so keys outside it can't be
            // typed this way.
            switch (c.unicode()) {
            case 1: QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); break;
            case 3: QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier); break;
            case 8: QTest::keyClick(edit, Qt::Key_Backspace); break;
            case 22: QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); break;
            case 24: QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier); break;
            default: QTest::keyClick(edit, c.toLatin1());
            }
        }
    }

    std::unique_ptr<QWidget> window;
    CountingNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

// Renders the widget to an image, so that two looks can be compared pixel by pixel.
QImage Painted(QWidget* w) { return w->grab().toImage(); }

} // namespace

// --- Formatting and reading the text ---------------------------------------

struct FormatCase {
    long double value;
    int decimals;
    const char* fixed;
    const char* grouped;
};

TEST(NumEditFormat, FixedAndGroupedForms)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // 0.125 and 0.5 are exact in binary, so they are true ties and really test the rounding rule.
    // 1e25 needs 59 significant bits: an extended long double with 64 holds it exactly, while a
    // detour through double, with 53, would show wrong digits.
    const FormatCase cases[] = {
        {1234.5L, 2, "1234,50", "1.234,50"},
        {-1234.5L, 2, "-1234,50", "-1.234,50"},
        {1234567, 0, "1234567", "1.234.567"},
        {123, 0, "123", "123"},
        {0, 2, "0,00", "0,00"},
        {0.125L, 2, "0,13", "0,13"},      // half away from zero
        {-0.125L, 2, "-0,13", "-0,13"},
        {9.999L, 2, "10,00", "10,00"},    // carry into the integer part
        {-0.001L, 2, "0,00", "0,00"},     // no negative zero
        {-0.0L, 0, "0", "0"},
        {1e25L, 1, "10000000000000000000000000,0", "10.000.000.000.000.000.000.000.000,0"},
        {0.5L, 0, "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(TNumEdit::FormatValue(c.value, c.decimals, false), QString::fromUtf8(c.fixed));
        EXPECT_EQ(TNumEdit::FormatValue(c.value, c.decimals, true), QString::fromUtf8(c.grouped));
    }
}

TEST(NumEditFormat, ReadsDigitsAndTheFirstDecimalSeparatorOnly)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Reading is lenient where typing is strict. In "1,2,3" the first comma sets the decimals and
    // the second is skipped while its digit stays, giving 1.23. Text without a digit reads as 0.
    const struct { const char* text; long double value; } cases[] = {
        {"1.234,50", 1234.5L},
        {"", 0},
        {"-", 0},
        {",", 0},
        {",5", 0.5L},
        {"-12,5", -12.5L},
        {"12-3", 123},       // a minus anywhere but first is ignored
        {"1,2,3", 1.23L},
        {" 4 x", 4},
        {"-0,00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TNumEdit::ParseText(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(NumEditFormat, OverlongDigitRunsReadAsTheLargestNumber)
{
    // A number of 5000 nines is beyond even the extended range, which ends near 1.19e4932. The
    // result is clamped to the largest finite value with its sign, not infinity, so it can still
    // be formatted.
    const QString digits(5000, u'9');
    EXPECT_EQ(TNumEdit::ParseText(digits), std::numeric_limits<long double>::max());
    EXPECT_EQ(TNumEdit::ParseText(u'-' + digits), -std::numeric_limits<long double>::max());
    EXPECT_NO_THROW(TNumEdit::FormatValue(TNumEdit::ParseText(digits), 2, true));
}

TEST(NumEditFormat, RoundTripKeepsExtendedPrecision)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // This value lies between 2^53 and 2^54, so its integer part takes 54 bits. A 64-bit mantissa
    // leaves 10 for the fraction, steps of 1/1024, enough for two decimals; a double could not
    // even hold odd integers here. Both sides are parsed from text, so the same reading is
    // compared.
    const long double value = 12345678901234567.89L;
    EXPECT_EQ(TNumEdit::ParseText(TNumEdit::FormatValue(value, 2, true)),
              TNumEdit::ParseText(QStringLiteral("12345678901234567,89")));
}

// --- Properties -------------------------------------------------------------

TEST_F(NumEditTest, DefaultsAreTwoDecimalsRightAlignedWithSeparators)
{
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->Alignment(), Qt::AlignRight);
    EXPECT_TRUE(edit->ShowSeparator());
    // Both bounds at 0 mean that no range is checked.
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 0);
    EXPECT_EQ(edit->Value(), 0);
}

// The text held by the edit stays ungrouped with or without focus. Grouping exists only in the
// display text, so caret positions do not shift when the box is entered.
TEST_F(NumEditTest, ValueShowsFixedWhileFocusedAndGroupedOtherwise)
{
    edit->SetValue(1234.5L);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->DisplayText(), "1.234,50");
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->DisplayText(), "1234,50");

    edit->SetShowSeparator(true);
    Enter();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(NumEditTest, FocusEnterRewritesTheTextInFixedForm)
{
    // setText stores the string as it is; only the enter pads it to "7,50" and selects it.
    edit->setText(QStringLiteral("7,5"));
    Enter();
    EXPECT_EQ(edit->text(), "7,50");
    EXPECT_EQ(edit->selectedText(), "7,50");
}

// Fewer decimals round the value itself and not just its look: 1234,567 becomes 1234,57 and then
// 1235, which is also what Value returns.
TEST_F(NumEditTest, DecimalsReformatTheValue)
{
    edit->SetDecimals(3);
    edit->SetValue(1234.567L);
    EXPECT_EQ(edit->text(), "1234,567");
    edit->SetDecimals(2);
    EXPECT_EQ(edit->text(), "1234,57");
    edit->SetDecimals(0);
    EXPECT_EQ(edit->text(), "1235");
    EXPECT_EQ(edit->Value(), 1235);
}

TEST_F(NumEditTest, NonFiniteValuesAreRefused)
{
    // A known value first, to show that a refused call throws without touching the text.
    edit->SetValue(5);
    EXPECT_THROW(edit->SetValue(std::numeric_limits<long double>::quiet_NaN()),
                 std::invalid_argument);
    EXPECT_THROW(edit->SetValue(std::numeric_limits<long double>::infinity()),
                 std::invalid_argument);
    EXPECT_EQ(edit->text(), "5,00");
}

// --- Painting ---------------------------------------------------------------

// Unfocused, the box must look exactly like an edit holding the formatted
// number; focused, like an edit holding the plain text.
TEST_F(NumEditTest, PaintsTheFormattedNumberWhereTheEditWouldPaintText)
{
    // A child of the same window, so it shares font and style. It takes no focus, because the box
    // has to be compared in its unfocused state.
    QLineEdit reference(window.get());
    reference.setFocusPolicy(Qt::NoFocus);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    edit->SetValue(1234.5L);
    for (const Qt::Alignment alignment : alignments) {
        SCOPED_TRACE(int(alignment));
        edit->SetAlignment(alignment);
        // Outside the layout, the reference has to take over the position and size, or the images
        // would differ in size alone.
        reference.setGeometry(edit->geometry());
        reference.setAlignment(alignment | Qt::AlignVCenter);
        // The disabled state has its own text colour, which the box must use as well when it
        // paints the number.
        for (const bool enabled : {true, false}) {
            edit->setEnabled(enabled);
            reference.setEnabled(enabled);
            reference.setText(QStringLiteral("1.234,50"));
            EXPECT_EQ(Painted(edit), Painted(&reference)) << "enabled " << enabled;
        }
    }
    edit->setEnabled(true);
    reference.setEnabled(true);
    edit->SetShowSeparator(false);
    reference.setText(QStringLiteral("1234,50"));
    EXPECT_EQ(Painted(edit), Painted(&reference));
}

// The backspace turns "1234,50" into "1234,5", which shows as typed while focused. After leaving,
// the value is the same 1234.5, so the picture must match the first one exactly.
TEST_F(NumEditTest, FocusedBoxPaintsItsTextAsTyped)
{
    edit->SetValue(1234.5L);
    const QImage unfocused = Painted(edit);
    Enter();
    edit->setCursorPosition(edit->text().size());
    Type(QStringLiteral("\b"));
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_NE(Painted(edit), unfocused);
    Leave();
    EXPECT_EQ(Painted(edit), unfocused);
}

// --- Typing -----------------------------------------------------------------

struct TypingCase {
    const char* name;
    const char* start;      // text when the typing begins
    int decimals;
    int caret;              // -1 selects the whole text
    int selection;          // characters selected from the caret on
    // Control codes stand for keys as in Type.
    const char* keys;
    const char* clipboard;
    const char* text;       // expected afterwards
    int caretAfter;
    // One beep for each refused key; a paste counts as one key.
    int beeps;
};

TEST_F(NumEditTest, TypingKeepsTheTextANumber)
{
    // With full decimals a digit is inserted and the last one falls off: 7 at caret 3 of "12,50"
    // gives "12,750", cut to "12,75". A separator typed into "12345" at caret 1 gives "1,2345",
    // cut to "1,23". Adding or removing the minus moves the caret by one, so it stays at the same
    // digit.
    const TypingCase cases[] = {
        {"digits append", "12", 2, 2, 0, "3", "", "123", 3, 0},
        {"typing replaces a whole selection", "12,50", 2, -1, 0, "7", "", "7", 1, 0},
        {"dot jumps behind the existing comma", "12,50", 2, 0, 0, ".", "", "12,50", 3, 0},
        {"comma jumps behind the existing comma", "12,50", 2, 5, 0, ",", "", "12,50", 3, 0},
        {"dot becomes the decimal separator", "12", 2, 2, 0, ".5", "", "12,5", 4, 0},
        {"separator cuts what would not fit behind it", "12345", 2, 1, 0, ",", "", "1,23", 2, 0},
        {"separator over the whole text starts afresh", "12,50", 2, -1, 0, ",5", "", ",5", 2, 0},
        {"minus in the middle adds the sign", "12,50", 2, 1, 0, "-", "", "-12,50", 2, 0},
        {"minus twice restores the text", "12,50", 2, 1, 0, "--", "", "12,50", 1, 0},
        {"minus at the start of a negative removes it", "-12,50", 2, 0, 0, "-", "", "12,50", 0, 0},
        {"minus on zero changes nothing", "0,00", 2, 2, 0, "-", "", "0,00", 2, 0},
        {"minus over the whole text starts a negative", "12,50", 2, -1, 0, "-5", "", "-5", 2, 0},
        {"nothing goes in front of the minus", "-12,50", 2, 0, 0, "9", "", "-12,50", 0, 1},
        {"zero decimals refuse the separators", "12", 0, 2, 0, ",.", "", "12", 2, 2},
        {"letters and blanks beep", "12", 2, 2, 0, "a x", "", "12", 2, 3},
        {"other control keys beep", "12", 2, 2, 0, "\x01", "", "12", 2, 1},
        {"no room at the end of a full decimal part", "12,50", 2, 5, 0, "7", "", "12,50", 5, 1},
        {"digit inside full decimals keeps the count", "12,50", 2, 3, 0, "7", "", "12,75", 4, 0},
        {"digit before the last decimal", "12,50", 2, 4, 0, "7", "", "12,57", 5, 0},
        {"digit in the integer part of full decimals", "12,50", 2, 1, 0, "7", "", "172,50", 2, 0},
        {"backspace at the end of full decimals", "12,50", 2, 5, 0, "\b", "", "12,5", 4, 0},
        {"backspace inside full decimals removes one", "12,50", 2, 4, 0, "\b", "", "12,0", 3, 0},
        {"backspace removes the separator", "12,50", 2, 3, 0, "\b", "", "1250", 2, 0},
        {"copy inside full decimals changes nothing", "12,50", 2, 4, 0, "\x03", "", "12,50", 4, 0},
        {"cut takes the selection", "12,50", 2, 3, 2, "\x18", "", "12,", 3, 0},
        {"paste a formatted number", "", 2, -1, 0, "\x16", "1.234,5", "1234,5", 6, 0},
        {"paste a negative number", "12,50", 2, -1, 0, "\x16", "-7", "-7", 2, 0},
        {"paste inside the integer part", "12,50", 2, 1, 0, "\x16", "34", "1342,50", 3, 0},
        {"paste refuses a foreign decimal point", "", 2, -1, 0, "\x16", "12.5", "", 0, 1},
        {"paste refuses letters", "12", 2, 2, 0, "\x16", "abc", "12", 2, 1},
        {"paste refuses an exponent", "", 2, -1, 0, "\x16", "1e5", "", 0, 1},
        {"paste refuses too many decimals", "", 2, -1, 0, "\x16", "1,234", "", 0, 1},
        {"paste refuses a minus inside", "12", 2, 1, 0, "\x16", "-3", "12", 1, 1},
        {"paste into full decimals is refused", "12,50", 2, 4, 0, "\x16", "5", "12,50", 4, 1},
        {"paste refuses decimals with none allowed", "", 0, -1, 0, "\x16", "1,5", "", 0, 1},
    };
    // Entered once for all cases, as every enter would rewrite and select the text that a case
    // starts from.
    Enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decimals come before the text, because setting them reformats what the box holds.
        edit->SetDecimals(std::uint8_t(c.decimals));
        edit->setText(QString::fromUtf8(c.start));
        if (c.caret < 0)
            edit->selectAll();
        else if (c.selection > 0)
            edit->setSelection(c.caret, c.selection);
        else
            edit->setCursorPosition(c.caret);
        // Set for each case, so that a copy or cut in an earlier one can't feed a later paste.
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        // Reset last, so that only the typed keys count.
        edit->beeps = 0;

        Type(QString::fromLatin1(c.keys));

        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
        EXPECT_EQ(edit->beeps, c.beeps);
    }
}

// Positions 3 and 4 are the "50" behind the comma. Cutting them leaves "12,": an unfinished number
// is allowed while the box has the focus.
TEST_F(NumEditTest, CutAndCopyFillTheClipboard)
{
    Enter();
    edit->setText(QStringLiteral("12,50"));
    edit->setSelection(0, 2);
    Type(QStringLiteral("\x03"));
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    edit->setSelection(3, 2);
    Type(QStringLiteral("\x18"));
    EXPECT_EQ(QApplication::clipboard()->text(), "50");
    EXPECT_EQ(edit->text(), "12,");
}

// The enter selects the whole text, so the minus replaces it and starts a negative number. Value
// follows the typing at once; grouping and padding appear in the display text after leaving.
TEST_F(NumEditTest, TypedNumberIsTheValue)
{
    Enter();
    Type(QStringLiteral("-1234,5"));
    EXPECT_EQ(edit->Value(), -1234.5L);
    Leave();
    EXPECT_EQ(edit->DisplayText(), "-1.234,50");
}

// Read-only blocks digits, minus, backspace and separator alike, while Ctrl+C still reaches the
// clipboard.
TEST_F(NumEditTest, ReadOnlyBoxIgnoresTypingButCopies)
{
    edit->SetValue(12);
    edit->setReadOnly(true);
    Enter();
    edit->setCursorPosition(1);
    Type(QStringLiteral("-5\b,"));
    EXPECT_EQ(edit->text(), "12,00");
    edit->selectAll();
    Type(QStringLiteral("\x03"));
    EXPECT_EQ(QApplication::clipboard()->text(), "12,00");
}

// Of "912", the 9 is dropped at key down by setting the key to 0, the 1 becomes 7 at key press and
// the 2 passes, giving "72". A key dropped by a handler is not refused input, so it does not beep.
TEST_F(NumEditTest, KeyEventsCanDropOrChangeTheKey)
{
    Enter();
    edit->OnKeyDown = [](TNumEdit*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_9)
            key = 0;
    };
    edit->OnKeyPress = [](TNumEdit*, QChar& key) {
        if (key == u'1')
            key = u'7';
    };
    Type(QStringLiteral("912"));
    EXPECT_EQ(edit->text(), "72");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditTest, NavigationAndEnterReachTheEdit)
{
    int downKeys = 0;
    edit->OnKeyDown = [&](TNumEdit*, int& key, Qt::KeyboardModifiers) {
        // Adds 1 when the key is Return and 0 otherwise.
        downKeys += key == Qt::Key_Return;
    };
    edit->SetValue(12);
    Enter();
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0);
    // Home has cleared the selection made by the enter, so Delete takes only the first digit of
    // "12,00".
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "2,00");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(downKeys, 1);
    EXPECT_EQ(edit->beeps, 0);
}

// --- Focus and range ----------------------------------------------------------

struct RangeCase {
    long double min, max, value;
    // Whether the focus may move on with this value.
    bool leaves;
};

// The bounds belong to the range. A refused leave keeps the focus in the box, beeps once and fires
// no exit.
TEST_F(NumEditTest, LeavingChecksTheRange)
{
    const RangeCase cases[] = {
        {1, 10, 11, false},
        {1, 10, 0.99L, false},
        {1, 10, 1, true},
        {1, 10, 10, true},
        {0, 0, -5000, true},    // no range
        {-5, 0, -6, false},     // one bound 0 is still a range
        {-5, 0, 0, true},
    };
    int exits = 0;
    edit->OnExit = [&](TNumEdit*) { ++exits; };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.value));
        edit->SetMinValue(c.min);
        edit->SetMaxValue(c.max);
        edit->SetValue(c.value);
        Enter();
        // Counters start after the enter, so they show only what the leave does.
        exits = 0;
        edit->beeps = 0;
        // Drops the selection made by the enter, so that a selected text after a refused leave
        // proves that the box selected it again.
        edit->setCursorPosition(0);

        Leave();

        EXPECT_EQ(edit->hasFocus(), !c.leaves);
        EXPECT_EQ(exits, c.leaves ? 1 : 0);
        EXPECT_EQ(edit->beeps, c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_EQ(edit->selectedText(), edit->text());
            // The lower bound is inside the range, so the second leave succeeds and brings the one
            // exit that the refused attempt held back.
            edit->SetValue(c.min);   // corrected, it may go
            Leave();
            EXPECT_TRUE(other->hasFocus());
            EXPECT_EQ(exits, 1);
        }
    }
}

TEST_F(NumEditTest, OutOfRangeHandlerReplacesTheBeep)
{
    int calls = 0;
    edit->OnOutOfRange = [&](TNumEdit*) { ++calls; };
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    edit->SetValue(11);
    Enter();
    // A real Tab key sent to the window, so the refusal is also checked on the keyboard path. The
    // handler must run once, although the focus moves out and back.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(edit->beeps, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "11,00");
}

// If the handler sends the focus elsewhere, the box must not pull it back. No exit is fired for
// the refused value, yet the visit is over.
TEST_F(NumEditTest, OutOfRangeHandlerMayMoveTheFocus)
{
    QLineEdit third(window.get());
    window->layout()->addWidget(&third);
    third.show();
    int exits = 0;
    edit->OnExit = [&](TNumEdit*) { ++exits; };
    edit->OnOutOfRange = [&](TNumEdit*) { third.setFocus(); };
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    edit->SetValue(11);
    Enter();
    Leave();
    EXPECT_TRUE(third.hasFocus());
    EXPECT_EQ(exits, 0);
    // Back in the box it is a new enter.
    int enters = 0;
    // Installed only now, so that the first enter is not counted.
    edit->OnEnter = [&](TNumEdit*) { ++enters; };
    Enter();
    EXPECT_EQ(enters, 1);
}

// The box formats its text before it calls OnEnter, so a handler sees "3,00" and not the raw
// input.
TEST_F(NumEditTest, EnterAndExitFireOncePerVisit)
{
    int enters = 0, exits = 0;
    edit->OnEnter = [&](TNumEdit* sender) {
        ++enters;
        EXPECT_EQ(sender, edit);
        EXPECT_EQ(sender->text(), "3,00");   // already in fixed form
    };
    edit->OnExit = [&](TNumEdit*) { ++exits; };
    edit->SetValue(3);
    Enter();
    // A popup menu taking the focus for a moment is no visit.
    other->setFocus(Qt::PopupFocusReason);
    // Both the way out and the way back carry the popup reason, so neither counts: enters stays at
    // 1 and exits at 0.
    edit->setFocus(Qt::PopupFocusReason);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    Leave();
    EXPECT_EQ(exits, 1);
    Enter();
    EXPECT_EQ(enters, 2);
}

// A window shown again (a dialog kept for reuse) must announce the enter again.
TEST_F(NumEditTest, ShowingTheWindowAgainIsANewEnter)
{
    int enters = 0;
    edit->OnEnter = [&](TNumEdit*) { ++enters; };
    Enter();
    // Hidden while the focus is in the box. If the box still held the old visit as open, the
    // Enter() below would go unannounced and the count would stay at 1.
    window->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());   // offscreen does not reactivate by itself
    Enter();
    EXPECT_EQ(enters, 2);
}

// An ordinary edit places the caret where it is clicked, which would undo the selection made on
// entering. The first click must therefore leave the whole text selected.
TEST_F(NumEditTest, ClickIntoAnUnfocusedBoxSelectsEverything)
{
    edit->SetValue(1234.5L);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");
    // A second click places the caret as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// Qt does not support exceptions passing through its event handling, so the box has to catch what
// handlers throw and hand it to the application hook. The action in progress still finishes,
// except for the failing key.
TEST_F(NumEditTest, HandlerErrorsGoToTheHookNotToQt)
{
    std::vector<std::string> seen;
    Application()->OnException = [&](QObject*, const std::exception& e) { seen.emplace_back(e.what()); };
    edit->OnEnter = [](TNumEdit*) { throw std::runtime_error("enter"); };
    edit->OnKeyDown = [](TNumEdit*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_5)
            throw std::runtime_error("key");
    };
    edit->OnExit = [](TNumEdit*) { throw std::runtime_error("exit"); };
    edit->SetValue(1);
    Enter();
    EXPECT_EQ(edit->selectedText(), "1,00");   // the enter still completes
    // The first digit to get through is the 4, which replaces the selected "1,00".
    Type(QStringLiteral("54"));                 // the failing key is dropped
    EXPECT_EQ(edit->text(), "4");
    Leave();
    EXPECT_TRUE(other->hasFocus());
    // One entry for each failing handler, in the order of the events.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "key", "exit"}));
}

int main(int argc, char** argv)
{
    // Chosen before QApplication is built, as the platform is fixed from then on. A platform set
    // from outside wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets can't exist without it, so it is built before the tests run and lives until they
    // have finished.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
