/*
 * Ties a TControlBase to its Qt widget and places the widget in its parent's alignment layout. The
 * constructor leaves the base's address in a property of the widget, which is how of() gets from a
 * plain QObject to its control.
 */
#include "Control.h"
#include "AlignLayout.h"
#include "EventRouter.h"
#include "ToolBar.h"

namespace {
const char* kControl = "vorel_control";
}

TControlBase::TControlBase(QWidget* self) : self_(self)
{
    self_->setProperty(kControl, QVariant::fromValue<void*>(this));
    TEventRouter::install();
}

// The widget is still alive here only if a class lists its QWidget base before this one, since
// bases are destroyed in reverse order.
TControlBase::~TControlBase() { self_->setProperty(kControl, QVariant()); }

TControlBase* TControlBase::of(const QObject* object)
{
    if (!object) return nullptr;
    return static_cast<TControlBase*>(object->property(kControl).value<void*>());
}

void TControlBase::created()
{
    if (auto* bar = qobject_cast<TToolBar*>(self_->parentWidget())) bar->addControl(self_);
}

void TControlBase::setAlign(TAlign align)
{
    align_ = align;
    QWidget* parent = self_->parentWidget();
    if (!parent) return;
    auto* layout = dynamic_cast<TAlignLayout*>(parent->layout());
    // A parent with a layout of another kind keeps it; the alignment is then remembered but places
    // nothing.
    if (!layout && !parent->layout()) layout = new TAlignLayout(parent);
    if (!layout) return;
    if (align == alNone) layout->removeWidget(self_);
    else layout->addAligned(self_);
    layout->invalidate();
    layout->activate();
}

