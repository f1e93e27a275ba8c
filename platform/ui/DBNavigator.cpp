/*
 * Builds a row of tool buttons that move through and edit the dataset of a data source. A click
 * goes through BtnClick to the dataset; the dataset's events come back through dataEvent, which
 * recomputes which buttons are enabled. The buttons sit in a vector in enum order, so a
 * TNavigateBtn value is also an index, and the visible ones share the width of the bar.
 */
#include "DBNavigator.h"
#include "Application.h"
#include "Component.h"
#include "Glyphs.h"
#include "MessageBox.h"
#include <QCoreApplication>
#include <QToolButton>

namespace {
struct ButtonLook {
    const char* glyph;
    const char* hint;
};
// Indexed by TNavigateBtn, so the entries must keep the order of the enum. QT_TRANSLATE_NOOP only
// marks the hints for translation; the constructor translates them.
const ButtonLook kLooks[] = {
    {"first", QT_TRANSLATE_NOOP("TDBNavigator", "Primeiro")}, {"prior", QT_TRANSLATE_NOOP("TDBNavigator", "Anterior")}, {"next", QT_TRANSLATE_NOOP("TDBNavigator", "Próximo")}, {"last", QT_TRANSLATE_NOOP("TDBNavigator", "Último")},
    {"insert", QT_TRANSLATE_NOOP("TDBNavigator", "Inserir")}, {"remove", QT_TRANSLATE_NOOP("TDBNavigator", "Excluir")}, {"edit", QT_TRANSLATE_NOOP("TDBNavigator", "Alterar")}, {"ok", QT_TRANSLATE_NOOP("TDBNavigator", "Gravar")},
    {"cancel", QT_TRANSLATE_NOOP("TDBNavigator", "Cancelar")}, {"find", QT_TRANSLATE_NOOP("TDBNavigator", "Atualizar")},
};
}  // namespace

TDBNavigator::TDBNavigator(QObject* owner, const QString& name, QWidget* parent) : QWidget(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    for (int i = nbFirst; i <= nbRefresh; ++i) {
        auto* button = new QToolButton(this);
        button->setIcon(glyphIcon(kLooks[i].glyph));
        button->setToolTip(QCoreApplication::translate("TDBNavigator", kLooks[i].hint));
        // A click leaves the focus in the control being edited, so it does not cause that
        // control's exit.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, i] {
            Application()->dispatch(this, [this, i] { BtnClick(TNavigateBtn(i)); });
        });
        buttons_.push_back(button);
    }
    button(nbRefresh)->hide();  // the dataset offers no refresh of its own
    created();
    // There is no source yet, so this starts with the buttons it manages disabled.
    updateButtons();
}

TDBNavigator::~TDBNavigator()
{
    // The source holds a pointer to this link, which must be taken back before the link goes away.
    // source_ is null if the source was destroyed first.
    if (source_) source_->removeLink(this);
}

void TDBNavigator::setDataSource(TDataSource* source)
{
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    updateButtons();
}

void TDBNavigator::setVisibleButtons(std::initializer_list<TNavigateBtn> visible)
{
    for (QToolButton* b : buttons_) b->hide();
    // The refresh button stays hidden even when it is asked for.
    for (TNavigateBtn b : visible)
        if (b != nbRefresh) button(b)->show();
    relayout();
}

void TDBNavigator::setFlat(bool flat)
{
    for (QToolButton* b : buttons_) b->setAutoRaise(flat);
}

void TDBNavigator::relayout()
{
    QList<QToolButton*> shown;
    // isHidden tells only whether the button itself was hidden; isVisible would be false for all
    // of them until the window is shown.
    for (QToolButton* b : buttons_)
        if (!b->isHidden()) shown << b;
    if (shown.isEmpty()) return;
    const int w = width() / int(shown.size());
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(i * w, 0, i + 1 == shown.size() ? width() - i * w : w, height());
}

void TDBNavigator::BtnClick(TNavigateBtn which)
{
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    if (!data) return;
    switch (which) {
    case nbFirst: data->First(); break;
    case nbPrior: data->Prior(); break;
    case nbNext: data->Next(); break;
    case nbLast: data->Last(); break;
    case nbInsert: data->Insert(); break;
    case nbDelete:
        // With ConfirmDelete off the question is skipped and the row is deleted at once.
        if (!ConfirmDelete || MessageDlg(QCoreApplication::translate("TDBNavigator", "Excluir registro?"), mtConfirmation, mbYesNo) == mrYes)
            data->Delete();
        break;
    case nbEdit: data->Edit(); break;
    case nbPost: data->Post(); break;
    case nbCancel: data->Cancel(); break;
    case nbRefresh: break;
    }
}

void TDBNavigator::dataEvent(TDataEvent event, long)
{
    if (event != deUpdateRecord) updateButtons();
}

// Derives each state from RecNo, which counts from 1, and from the dataset's state. On record 1 of
// 3, first and prior are off while next and last are on; in an empty dataset that is not being
// edited, only insert stays on. Without an active dataset both numbers are 0 and every button
// handled here is off.
void TDBNavigator::updateButtons()
{
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    const bool active = data && data->Active() && isEnabled();
    const bool editing = active && (data->State() == dsEdit || data->State() == dsInsert);
    const int recNo = active ? data->RecNo() : 0, count = active ? data->RecordCount() : 0;
    button(nbFirst)->setEnabled(active && recNo > 1);
    button(nbPrior)->setEnabled(active && recNo > 1);
    button(nbNext)->setEnabled(active && recNo < count);
    button(nbLast)->setEnabled(active && recNo < count);
    button(nbInsert)->setEnabled(active);
    button(nbDelete)->setEnabled(active && count > 0);
    button(nbEdit)->setEnabled(active && !editing && count > 0);
    button(nbPost)->setEnabled(editing);
    button(nbCancel)->setEnabled(editing);
}
