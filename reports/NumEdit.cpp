#include "NumEdit.h"

#include "ui/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCopy = 3;   // Ctrl+C
constexpr char16_t kPaste = 22; // Ctrl+V
constexpr char16_t kCut = 24;   // Ctrl+X

QChar DecimalSeparator() { return QLocale().decimalPoint().at(0); }
QChar GroupSeparator() { return QLocale().groupSeparator().at(0); }

QString Escaped(QChar c) { return QRegularExpression::escape(QString(c)); }

// Keeps pasted or dropped text a number the box can hold: an optional
// leading minus, digits and at most `Decimals` decimals. A formatted number
// ("1.234,50") is taken with its thousands separators dropped, but only
// where they group by three, so "12.5" under a comma locale is refused
// instead of silently read as 125.
class NumberTextValidator : public QValidator
{
public:
    explicit NumberTextValidator(TNumEdit* edit) : QValidator(edit), FEdit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        const QString dec = Escaped(DecimalSeparator());
        const QChar group = GroupSeparator();
        if (input.contains(group)) {
            const QRegularExpression grouped(
                QStringLiteral("^-?[0-9]{1,3}(%1[0-9]{3})+(%2[0-9]*)?$").arg(Escaped(group), dec));
            if (!grouped.match(input).hasMatch())
                return Invalid;
            pos -= input.left(pos).count(group);
            input.remove(group);
        }
        const QString pattern = FEdit->Decimals() == 0
            ? QStringLiteral("^-?[0-9]*$")
            : QStringLiteral("^-?[0-9]*(%1[0-9]{0,%2})?$").arg(dec).arg(FEdit->Decimals());
        return QRegularExpression(pattern).match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    const TNumEdit* FEdit;
};

} // namespace

TNumEdit::TNumEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberTextValidator(this));
}

Qt::Alignment TNumEdit::Alignment() const
{
    return alignment() & Qt::AlignHorizontal_Mask;
}

void TNumEdit::SetAlignment(Qt::Alignment value)
{
    value &= Qt::AlignHorizontal_Mask;
    if (value == Alignment())
        return;
    setAlignment(value | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::SetDecimals(std::uint8_t value)
{
    FDecimals = value;
    setText(FormatValue(Value(), FDecimals, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetShowSeparator(bool value)
{
    if (value == FShowSeparator)
        return;
    FShowSeparator = value;
    update();
}

long double TNumEdit::Value() const
{
    return ParseText(text());
}

void TNumEdit::SetValue(long double value)
{
    setText(FormatValue(value, FDecimals, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::DisplayText() const
{
    return FormatValue(Value(), FDecimals, FShowSeparator);
}

QString TNumEdit::FormatValue(long double value, int decimals, bool grouped)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("TNumEdit: the value is not a finite number");
    // Round the shortest digits that read back as the value, half away from
    // zero, so 0.125 shows 0,13 as a person would write it. Fixed notation
    // always: an exponent would not read back as the same number.
    std::string digits(2 * std::numeric_limits<long double>::max_exponent10 + 64, '\0');
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       std::fabs(value), std::chars_format::fixed);
    digits.resize(written.ptr - digits.data());

    const auto point = digits.find('.');
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    const bool roundUp = int(fraction.size()) > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    std::string all = digits.substr(0, point) + fraction;
    if (roundUp) {
        auto i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
    }
    QString integral = QString::fromLatin1(all.substr(0, all.size() - decimals));
    if (grouped) {
        const QChar group = GroupSeparator();
        for (auto i = integral.size() - 3; i > 0; i -= 3)
            integral.insert(i, group);
    }
    // A value that rounds to zero is shown as zero, never as "-0,00".
    const bool negative = value < 0 && all.find_first_not_of('0') != std::string::npos;
    QString result = negative ? QStringLiteral("-") + integral : integral;
    if (decimals > 0)
        result += DecimalSeparator() + QString::fromLatin1(all.substr(all.size() - decimals));
    return result;
}

long double TNumEdit::ParseText(const QString& text)
{
    const QChar dec = DecimalSeparator();
    std::string number = "0";
    bool seenSeparator = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
        } else if (c == dec && !seenSeparator) {
            number += '.';
            seenSeparator = true;
        }
    }
    long double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    // Only an absurdly long run of digits gets here; the largest number keeps
    // the box paintable.
    if (read.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<long double>::max();
    if (number != "0" && text.startsWith(u'-'))
        value = -value;
    return value;
}

bool TNumEdit::InRange() const
{
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    const long double value = Value();
    return FMinValue <= value && value <= FMaxValue;
}

bool TNumEdit::WholeTextSelected() const
{
    return selectionLength() == text().size();
}

void TNumEdit::Beep()
{
    QApplication::beep();
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    // Back from a popup menu, another window or a refused exit: the box never
    // left, so this is no new enter.
    if (FEntered) {
        QLineEdit::focusInEvent(e);
        return;
    }
    FEntered = true;
    FSelectOnPress = e->reason() == Qt::MouseFocusReason;
    setText(FormatValue(Value(), FDecimals, false));
    QLineEdit::focusInEvent(e);
    if (OnEnter)
        Application()->dispatch(this, [&] { OnEnter(this); });
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A popup menu or a switch to another window is no exit: the box is still
    // the form's current control and gets the focus back untouched.
    if (!FEntered || e->reason() == Qt::PopupFocusReason
        || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Disabled or hidden, the box cannot hold the focus for a correction.
    if (!isEnabled() || !isVisible()) {
        FEntered = false;
        update();
        return;
    }

    if (InRange()) {
        FEntered = false;
        update();
        if (OnExit)
            Application()->dispatch(this, [&] { OnExit(this); });
        return;
    }

    QWidget* const next = QApplication::focusWidget();
    if (OnOutOfRange)
        Application()->dispatch(this, [&] { OnOutOfRange(this); });
    else
        Beep();
    // The handler may move the focus on purpose; otherwise it comes back here.
    if (QApplication::focusWidget() == next)
        setFocus(Qt::OtherFocusReason);
    FEntered = hasFocus();
    selectAll();
    update();
}

void TNumEdit::hideEvent(QHideEvent* e)
{
    // Shown again later, the box gets a fresh enter.
    FEntered = false;
    QLineEdit::hideEvent(e);
}

void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    // Qt has already focused the box when the press arrives; the click that
    // brought the focus selects the whole number instead of placing the caret.
    const bool selectAllText = FSelectOnPress && e->button() == Qt::LeftButton;
    FSelectOnPress = false;
    QLineEdit::mousePressEvent(e);
    if (selectAllText)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* e)
{
    if (FEntered) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // The same place the edit gives its text, so the number does not jump
    // when the focus comes or goes.
    constexpr int horizontalMargin = 2;
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const QString shown = DisplayText();
    const QRect line(contents.x() + horizontalMargin,
                     contents.y() + (contents.height() - metrics.height() + 1) / 2,
                     contents.width() - 2 * horizontalMargin, metrics.height());
    const int used = metrics.horizontalAdvance(shown) + 1;
    int left = line.x();
    switch (QStyle::visualAlignment(layoutDirection(), Alignment())
            & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) {
    case Qt::AlignRight:
        left = line.x() + line.width() - used - 1;
        break;
    case Qt::AlignHCenter:
        left = line.x() - (used - line.width()) / 2;
        break;
    default:
        break;
    }
    painter.setClipRect(contents);
    painter.setFont(font());
    painter.setPen(palette().text().color());
    painter.drawText(QPoint(left, line.y() + metrics.ascent()), shown);
}

QChar TNumEdit::TypedKey(const QKeyEvent* e) const
{
    if (e->matches(QKeySequence::Copy))
        return QChar(kCopy);
    if (e->matches(QKeySequence::Paste))
        return QChar(kPaste);
    if (e->matches(QKeySequence::Cut))
        return QChar(kCut);
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = e->key();
    if (key == Qt::Key_Backspace)
        return QChar(mods & Qt::ControlModifier ? char16_t(127) : kBackspace);
    // Ctrl with a letter types a control character, which the filter refuses.
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    // Anything else with a modifier, navigation, Delete, Enter, Esc and Tab
    // type no character: Qt and the form handle them.
    if (mods != Qt::NoModifier)
        return QChar();
    const QString typed = e->text();
    if (typed.size() == 1 && typed.at(0).isPrint())
        return typed.at(0);
    return QChar();
}

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (OnKeyDown && (!Application()->dispatch(this, [&] { OnKeyDown(this, key, e->modifiers()); }) || key == 0))
        return;
    QChar typed = TypedKey(e);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (OnKeyPress && (!Application()->dispatch(this, [&] { OnKeyPress(this, typed); }) || typed.isNull()))
        return;
    if (isReadOnly()) {
        // Nothing may change the text of a read-only box; copying is fine.
        if (typed == QChar(kCopy))
            copy();
        return;
    }
    TypeKey(typed);
}

void TNumEdit::TypeKey(QChar key)
{
    const QChar dec = DecimalSeparator();
    const auto caret = [this] { return hasSelectedText() ? selectionStart() : cursorPosition(); };

    // 1. Filter.
    if (key == u',' || key == u'.')
        key = dec;
    const bool clipboardKey = key == QChar(kCopy) || key == QChar(kPaste) || key == QChar(kCut);
    const bool accepted = (key >= u'0' && key <= u'9') || key == u'-' || key == dec
                          || key == QChar(kBackspace) || clipboardKey;
    if (!accepted || (key == dec && FDecimals == 0)) {
        Beep();
        return;
    }
    // Nothing goes in front of the minus sign.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-') {
        Beep();
        return;
    }

    // 2. The minus key toggles the sign wherever the caret stands.
    if (key == u'-' && !WholeTextSelected()) {
        const long double value = Value();
        const QString current = text();
        const int pos = caret();
        if (value > 0) {
            setText(u'-' + current);
            setCursorPosition(pos + 1);
        } else if (value < 0) {
            setText(current.mid(1));
            setCursorPosition(std::max(0, pos - 1));
        }
        return;
    }

    // 3. The decimal separator jumps to an existing one, or cuts what would
    //    not fit behind a new one.
    if (key == dec && !WholeTextSelected()) {
        const QString current = text();
        const int separator = current.indexOf(dec);
        if (separator >= 0) {
            setCursorPosition(separator + 1);
            return;
        }
        const int pos = caret();
        if (current.size() - pos > FDecimals) {
            setText(current.left(pos + FDecimals));
            setCursorPosition(pos);
        }
    }

    // 4. A digit typed inside a full decimal part pushes the last one out; at
    //    its end there is no room. Editing and clipboard keys keep their
    //    plain meaning here.
    if (key != QChar(kBackspace) && !clipboardKey && !hasSelectedText()) {
        const QString current = text();
        const int separator = current.indexOf(dec);
        const int pos = cursorPosition();
        if (separator >= 0 && pos > separator && current.size() - separator - 1 >= FDecimals) {
            if (pos >= current.size()) {
                Beep();
                return;
            }
            setText(current.left(current.size() - 1));
            setCursorPosition(pos);
        }
    }

    ApplyKey(key);
}

void TNumEdit::ApplyKey(QChar key)
{
    const QString before = text();
    switch (key.unicode()) {
    case kBackspace:
        backspace();
        return;
    case kCopy:
        copy();
        return;
    case kCut:
        cut();
        return;
    case kPaste: {
        const QString selected = selectedText();
        const QString pasted = QApplication::clipboard()->text();
        paste();
        // The validator refused text that is no number.
        if (text() == before && !pasted.isEmpty() && pasted != selected)
            Beep();
        return;
    }
    default:
        insert(QString(key));
        if (text() == before)
            Beep();
    }
}
