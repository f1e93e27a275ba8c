/*
 * Registers a new style sheet with its owner under a name.
 */
#include "CxGridStyle.h"
#include "ui/Component.h"

TcxGridTableViewStyleSheet::TcxGridTableViewStyleSheet(QObject* owner, const QString& name) : QObject(owner)
{
    registerComponent(owner, this, name);
}
