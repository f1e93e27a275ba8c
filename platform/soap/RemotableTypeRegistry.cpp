/*
 * Stores the remotable types in a vector and finds them through a hash from namespace and name to
 * position. registerType looks the pair up, and a new one is indexed and then copied in with text
 * of its own. Pointers from find() lead into the vector, so a later new registration or clear()
 * can invalidate them.
 */
#include "RemotableTypeRegistry.h"
#include "OwnedText.h"
#include "SoapErrors.h"
#include "SoapNames.h"

namespace soap {

namespace {

// For the namespace urn:a and the name B the key is "{urn:a}B", so equal names in two namespaces
// stay apart.
QString key(const TypeRef& ref) { return QLatin1Char('{') + ref.ns + QLatin1Char('}') + ref.name; }

TypeRef owned(const TypeRef& ref) { return {soap::owned(ref.ns), soap::owned(ref.name)}; }

RemotableType owned(const RemotableType& type)
{
    RemotableType copy = type;
    copy.name = soap::owned(type.name);
    copy.ns = soap::owned(type.ns);
    for (Member& member : copy.members) {
        member.name = soap::owned(member.name);
        member.type = owned(member.type);
        member.itemElement = soap::owned(member.itemElement);
    }
    copy.itemType = owned(type.itemType);
    copy.itemElement = soap::owned(type.itemElement);
    copy.values = soap::owned(type.values);
    return copy;
}

}  // namespace

TypeRef xsdType(const char* name) { return {ns::Xsd, QString::fromLatin1(name)}; }

RemotableTypeRegistry& RemotableTypeRegistry::instance()
{
    static RemotableTypeRegistry registry;
    return registry;
}

void RemotableTypeRegistry::registerType(const RemotableType& type)
{
    if (const RemotableType* known = find(type.ref())) {
        if (*known == type) return;
        throw RegistrationConflict(QStringLiteral("the type %1 of %2 is registered twice with different content")
                                       .arg(type.name, type.ns)
                                       .toStdString());
    }
    // size() is the slot the type is about to take, so this must come before push_back.
    index_.insert(key(type.ref()), types_.size());
    types_.push_back(owned(type));
}

const RemotableType* RemotableTypeRegistry::find(const TypeRef& ref) const
{
    const auto at = index_.constFind(key(ref));
    return at == index_.constEnd() ? nullptr : &types_[*at];
}

void RemotableTypeRegistry::clear()
{
    types_.clear();
    index_.clear();
}

}  // namespace soap
