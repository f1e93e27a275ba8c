/*
 * Radio buttons, a group that builds them from a list of texts, and a plain titled box. In the
 * group a user's pick goes from the button group to itemPicked and from there to OnClick, while
 * setItemIndex changes the pick without either.
 */
#pragma once
#include "Control.h"
#include <QGroupBox>
#include <QRadioButton>

class QButtonGroup;
class QGridLayout;

class TRadioButton : public QRadioButton, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TRadioButton(QObject* owner, const QString& name, QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool checked) { QRadioButton::setChecked(checked); }
};

// Radio buttons for Items laid out in Columns; OnClick when the user picks one.
class TRadioGroup : public QGroupBox, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
    // The items one per line, for a translation component; the pick stays.
    Q_PROPERTY(QString items READ ItemsText WRITE setItemsText)
public:
    TRadioGroup(QObject* owner, const QString& name, QWidget* parent);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    // The inverse of setItemsText, which splits at the same line feed; an item that itself
    // contains one would come back as two.
    QString ItemsText() const { return items_.join(QLatin1Char('\n')); }
    void setItemsText(const QString& text);
    int Columns() const { return columns_; }
    // Values below 1 count as 1, which keeps the row calculation from dividing by zero.
    void setColumns(int columns);
    int ItemIndex() const;
    void setItemIndex(int index);  // -1: none
    void setShowFrame(bool frame);

protected:
    // The base version runs OnClick; an override that still wants the event must call it.
    virtual void itemPicked(int index);  // a user's pick

private:
    void rebuild();
    QStringList items_;
    int columns_ = 1;
    // Button ids equal indexes into items_, so rebuild must renumber them whenever the items
    // change.
    QButtonGroup* buttons_;
    QGridLayout* grid_;
};

class TGroupBox : public QGroupBox, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TGroupBox(QObject* owner, const QString& name, QWidget* parent);
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};
