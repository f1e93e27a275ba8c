/*
 * A line edit that reports each text change to OnChange, run through the application's dispatch.
 */
#include "Edit.h"
#include "Application.h"
#include "Component.h"

TEdit::TEdit(QObject* owner, const QString& name, QWidget* parent) : QLineEdit(parent), TControlBase(this)
{
    registerComponent(owner, this, name);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) Application()->dispatch(this, [this] { OnChange(this); });
    });
    created();
}

void TEdit::setColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}
