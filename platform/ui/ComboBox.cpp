#include "ComboBox.h"
#include "Application.h"
#include "Component.h"
#include <QLineEdit>

TComboBox::TComboBox(QObject* owner, const QString& name, QWidget* parent) : QComboBox(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    setClicksFromMouse(false);
    setFocusPolicy(Qt::StrongFocus);
    // A pick is the platform's click and change.
    connect(this, &QComboBox::activated, this, [this] {
        Application()->dispatch(this, [this] {
            if (OnChange) OnChange(this);
            if (OnClick) OnClick(this);
        });
    });
    setStyle(csDropDown);
    created();
}

void TComboBox::setStyle(TComboBoxStyle style)
{
    setEditable(style == csDropDown);
    // Each new editor is a new line edit: connect it once.
    if (QLineEdit* edit = lineEdit(); edit && !edit->property("vorel_connected").toBool()) {
        edit->setProperty("vorel_connected", true);
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (OnChange) Application()->dispatch(this, [this] { OnChange(this); });
        });
    }
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void TComboBox::setItems(const QStringList& items)
{
    const QString text = currentText();
    clear();
    addItems(items);
    setCurrentIndex(isEditable() ? -1 : items.indexOf(text));
    if (isEditable()) setEditText(text);
}

int TComboBox::ContentsWidth()
{
    // Only asked for: the policy goes back before Qt's deferred resize to the
    // contents could shrink a box below its design width.
    const SizeAdjustPolicy policy = sizeAdjustPolicy();
    setSizeAdjustPolicy(AdjustToContents);
    const int width = sizeHint().width();
    setSizeAdjustPolicy(policy);
    return width;
}
