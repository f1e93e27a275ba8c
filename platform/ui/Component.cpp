/*
 * Keeps a list of components for each owner, apart from Qt's tree of parents and children. The
 * list sits in a Registry, a child of the owner found through a dynamic property; another property
 * leads from the component back to its owner. The entries are QPointers, so a component may die
 * before its owner: its entry turns null and is skipped.
 */
#include "Component.h"
#include <QPointer>
#include <QVariant>

namespace {

const char* kRegistry = "vorel_components";
const char* kOwner = "vorel_owner";

// Lives as a child of the owner, so it goes when the owner goes and takes the
// owned components that have no Qt parent with it.
class Registry : public QObject {
public:
    explicit Registry(QObject* owner) : QObject(owner) {}
    ~Registry() override
    {
        // Walks a copy, since deleting a component may run code that changes the list. A component
        // with a Qt parent is left for that parent to delete.
        const auto list = components;
        for (const QPointer<QObject>& component : list)
            if (component && !component->parent()) delete component.data();
    }
    QList<QPointer<QObject>> components;
};

Registry* registryOf(const QObject* owner)
{
    return static_cast<Registry*>(owner->property(kRegistry).value<QObject*>());
}

}  // namespace

QObject* registerComponent(QObject* owner, QObject* component, const QString& name)
{
    component->setObjectName(name);
    // Without an owner the component only gets its name: no list holds it, and componentOwner
    // answers null.
    if (!owner) return component;
    Registry* registry = registryOf(owner);
    if (!registry) {
        registry = new Registry(owner);
        owner->setProperty(kRegistry, QVariant::fromValue<QObject*>(registry));
    }
    registry->components.append(component);
    component->setProperty(kOwner, QVariant::fromValue<QObject*>(owner));
    return component;
}

QList<QObject*> ownedComponents(const QObject* owner)
{
    QList<QObject*> result;
    if (const Registry* registry = owner ? registryOf(owner) : nullptr)
        for (const QPointer<QObject>& component : registry->components)
            if (component) result.append(component.data());
    return result;
}

QObject* componentOwner(const QObject* component)
{
    return component->property(kOwner).value<QObject*>();
}

QObject* FindComponent(const QObject* owner, const QString& name)
{
    // When names repeat, the component registered first wins. A null owner gives an empty list and
    // so a null result.
    for (QObject* component : ownedComponents(owner))
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0) return component;
    return nullptr;
}
