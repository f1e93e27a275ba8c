/*
 * Builds radio buttons and groups whose user clicks reach OnClick through the application's
 * dispatch. A TRadioGroup makes one button per item and gives it the item's index as its id in the
 * button group, so the group itself holds the current pick. Changing items or columns recreates
 * the buttons and then restores the pick by index.
 */
#include "RadioGroup.h"
#include "Application.h"
#include "Component.h"
#include <QButtonGroup>
#include <QGridLayout>

TRadioButton::TRadioButton(QObject* owner, const QString& name, QWidget* parent)
    : QRadioButton(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    setClicksFromMouse(false);
    // Qt emits clicked for the mouse and the keyboard but not for setChecked, so a pick made by
    // the program does not run OnClick.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (OnClick) Application()->dispatch(this, [this] { OnClick(this); });
    });
    created();
}

TRadioGroup::TRadioGroup(QObject* owner, const QString& name, QWidget* parent)
    : QGroupBox(parent), TControlBase(this), buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    registerComponent(owner, this, name);
    setClicksFromMouse(false);
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setSpacing(2);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) { itemPicked(id); });
    created();
}

void TRadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void TRadioGroup::setItemsText(const QString& text)
{
    // Read before the items are replaced: the pick is kept by position, since translated texts no
    // longer match the old ones.
    const int index = ItemIndex();
    setItems(text.split(QLatin1Char('\n')));
    setItemIndex(index);
}

void TRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

void TRadioGroup::rebuild()
{
    // Must be read before the buttons go, because the checked state lives only in them.
    const int checked = ItemIndex();
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    // Rounded up, and filled column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows,
    // so item 3 lands in row 0 of column 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        buttons_->addButton(button, i);
        grid_->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    setItemIndex(checked < items_.size() ? checked : -1);
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared. An index without a button, such as -1, ends up here.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(false);
    buttons_->setExclusive(true);
}

void TRadioGroup::setShowFrame(bool frame)
{
    setFlat(!frame);
    setStyleSheet(frame ? QString() : QStringLiteral("QGroupBox { border: none; margin-top: 0; padding-top: 0; }"));
}

void TRadioGroup::itemPicked(int)
{
    if (OnClick) Application()->dispatch(this, [this] { OnClick(this); });
}

TGroupBox::TGroupBox(QObject* owner, const QString& name, QWidget* parent) : QGroupBox(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    created();
}
