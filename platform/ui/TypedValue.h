#pragma once
#include <QString>

class TField;

// What a user types into a data-aware edit, written to its field: numbers in the
// user's locale (a dot is read as the decimal separator too), dates as dd/mm/yyyy
// or without separators (17122026, 171226). A text that is no such value, or a
// number the field would hold as another one (more digits than it keeps), is
// refused with an EConvertError in plain words; the field keeps its value.
void setFieldFromTyped(TField& field, const QString& text);

// "17122026" -> "17/12/2026", "171226" -> "17/12/2026"; other texts unchanged.
QString dateWithSeparators(const QString& text);
