#pragma once
#include <QString>
#include <QStringList>

namespace soap {

// A copy with its own storage. A literal's QString points into the binary
// that holds it; a registry that outlives an unloaded library must not.
inline QString owned(const QString& text) { return text.isNull() ? QString() : QString(text.constData(), text.size()); }

inline QStringList owned(const QStringList& list)
{
    QStringList copy;
    copy.reserve(list.size());
    for (const QString& text : list) copy.append(owned(text));
    return copy;
}

}  // namespace soap
