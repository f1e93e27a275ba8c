#pragma once
#include "ReportExport.h"
#include "ReportFont.h"
#include <QString>
#include <QStringList>

namespace vorel::report {

// Text measured once, in millimetres, independent of the device it will paint on.
VOREL_REPORT_EXPORT double lineHeightMm(const ReportFont& font);
VOREL_REPORT_EXPORT double textWidthMm(const ReportFont& font, const QString& text);

// Lines of `text` that fit `widthMm`: breaks at spaces; line breaks in the text are
// kept, empty lines too; a word longer than the width is broken between characters
// so that nothing is lost.
VOREL_REPORT_EXPORT QStringList wrapText(const QString& text, const ReportFont& font,
                                         double widthMm);

} // namespace vorel::report
