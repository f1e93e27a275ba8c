#pragma once
#include "ReportElements.h"
#include <QPainterPath>
#include <QString>

namespace vorel::report {

// The dark modules of the QR code of `text` (UTF-8, libqrencode), one square per
// module, `moduleMm` wide, with a quiet zone of four modules on every side: a
// path in millimetres from the top-left corner of the quiet zone. `side` gets the
// width of the whole symbol, quiet zone included. Throws ReportError for a text
// too long for any version at that correction level. Internal to the library.
QPainterPath qrCodePath(const QString& text, QrCorrection correction, double moduleMm, double* side = nullptr);

// Modules across the symbol, quiet zone included.
int qrCodeModules(const QString& text, QrCorrection correction);

} // namespace vorel::report
