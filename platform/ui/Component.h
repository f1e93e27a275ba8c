#pragma once
#include <QList>
#include <QObject>
#include <QString>

// Ownership as the forms know it: an owner lists its components in the
// order they were created, whatever widget they sit in; the name is the Qt
// objectName. Components that are not Qt children of their owner (a form
// owned by the application object) are deleted with the owner.
QObject* registerComponent(QObject* owner, QObject* component, const QString& name);

template <class T>
T* Own(QObject* owner, T* component, const QString& name)
{
    registerComponent(owner, component, name);
    return component;
}

QList<QObject*> ownedComponents(const QObject* owner);  // creation order
QObject* componentOwner(const QObject* component);
// By name, without regard to case, among the owner's components.
QObject* FindComponent(const QObject* owner, const QString& name);
