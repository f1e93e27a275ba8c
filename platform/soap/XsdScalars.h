#pragma once
#include <QString>

namespace soap {

// Whether `text` is a lexical value of the XML Schema type `name` (string,
// int, long, short, byte, unsignedByte, boolean, decimal, double, dateTime,
// date, base64Binary, anyType). An unknown name is an error of the caller.
bool isXsdLexical(const QString& name, const QString& text);
bool isKnownXsdType(const QString& name);

}  // namespace soap
