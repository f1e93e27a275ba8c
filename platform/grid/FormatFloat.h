#pragma once
#include <QString>

// The platform's number format: digit placeholders 0 and #, one decimal
// point, a comma anywhere for thousands separators, other characters and
// quoted text as they stand; separators of QLocale(). "Total:,0" with 12345
// gives "Total:12.345" under pt_BR.
QString FormatFloat(const QString& format, double value);
