#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

// Single-line edit box for one number. While focused the user edits plain
// digits with the locale's decimal separator; while not, the box paints the
// value with a fixed count of decimals and, if wanted, thousands separators.
// The text is the value: nothing else holds it.
class TNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* AOwner = nullptr);

    // Horizontal alignment of the text, both when editing and when painted.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment value);

    std::uint8_t Decimals() const { return FDecimals; }
    void SetDecimals(std::uint8_t value);

    // When both bounds are 0 there is no range.
    long double MinValue() const { return FMinValue; }
    void SetMinValue(long double value) { FMinValue = value; }
    long double MaxValue() const { return FMaxValue; }
    void SetMaxValue(long double value) { FMaxValue = value; }

    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool value);

    // Parses the text; an empty or unreadable box reads 0.
    long double Value() const;
    // Throws std::invalid_argument for infinities and NaN.
    void SetValue(long double value);

    // What the box shows while it has no focus.
    QString DisplayText() const;

    // The value with exactly `decimals` digits after the locale's decimal
    // separator; `grouped` adds the locale's thousands separators.
    static QString FormatValue(long double value, int decimals, bool grouped);
    // Reads digits and the first decimal separator, skipping anything else;
    // a leading '-' makes the result negative.
    static long double ParseText(const QString& text);

    // Events. OnKeyDown may set the key to 0 to drop it; OnKeyPress sees the
    // typed character (Backspace is 8, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24) and
    // may change it or set it to 0. OnOutOfRange runs instead of the beep.
    std::function<void(TNumEdit*)> OnEnter;
    std::function<void(TNumEdit*)> OnExit;
    std::function<void(TNumEdit*, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(TNumEdit*, QChar& key)> OnKeyPress;
    std::function<void(TNumEdit*)> OnOutOfRange;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // Tells the user a key was refused or the value is out of range.
    virtual void Beep();

private:
    bool InRange() const;
    bool WholeTextSelected() const;
    QChar TypedKey(const QKeyEvent* e) const;
    void TypeKey(QChar key);
    void ApplyKey(QChar key);

    std::uint8_t FDecimals = 2;
    long double FMaxValue = 0;
    long double FMinValue = 0;
    bool FShowSeparator = true;

    bool FEntered = false;        // between focus enter and a completed exit
    bool FSelectOnPress = false;  // the focus came with a click not yet seen
};
