/*
 * Switches a form's data-bound controls to a locked state and back. For each control trava notes
 * the read-only flag, enabled state and palette before it changes them, and libera writes those
 * notes back and forgets them. The helpers above the class methods hide which Qt editor types have
 * a read-only mode.
 */
#include "SomenteLeitura.h"
#include "ui/Component.h"
#include "ui/Control.h"
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A control's read-only switch, when it has one.
bool readOnlyOf(QWidget* w, bool* has)
{
    *has = true;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->isReadOnly();
    *has = false;
    return false;
}

void setReadOnlyOf(QWidget* w, bool on)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(on);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(on);
    else if (auto* e = qobject_cast<QTextEdit*>(w)) e->setReadOnly(on);
}

}  // namespace

QString SomenteLeitura::sufixo() { return QCoreApplication::translate("SomenteLeitura", " - Somente leitura"); }

void SomenteLeitura::trava(QWidget* form)
{
    // Undoes an earlier lock first; otherwise the suffix would be added twice and the locked
    // states noted as the originals.
    libera();
    form_ = form;
    // Kept whole, so unlocking need not strip a suffix whose translation may have changed.
    caption_ = form->windowTitle();
    form->setWindowTitle(caption_ + sufixo());
    for (QObject* o : ownedComponents(form)) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* controle = dynamic_cast<TControlBase*>(o);
        // Data-aware controls only: labels and texts show, they take no typing.
        if (!w || !controle || !controle->fieldLink()) continue;
        bool temReadOnly = false;
        const bool readOnly = readOnlyOf(w, &temReadOnly);
        // Must precede the changes below, since these are the values libera restores.
        controles_.push_back({w, readOnly, w->isEnabled(), w->palette()});
        if (temReadOnly) {
            setReadOnlyOf(w, true);
            QPalette cinza = w->palette();
            cinza.setColor(QPalette::Base, w->palette().color(QPalette::Button));
            w->setPalette(cinza);
        } else if (!qobject_cast<QLabel*>(w)) {
            // Labels have no input to block, so they are noted but left enabled.
            w->setEnabled(false);
        }
    }
}

void SomenteLeitura::libera()
{
    for (const Controle& c : controles_) {
        // The control may have been destroyed while the form was locked.
        if (!c.widget) continue;
        setReadOnlyOf(c.widget, c.readOnly);
        c.widget->setEnabled(c.enabled);
        c.widget->setPalette(c.palette);
    }
    controles_.clear();
    // Overwrites any caption set during the lock.
    if (form_) form_->setWindowTitle(caption_);
    form_ = nullptr;
}
