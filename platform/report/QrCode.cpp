/*
 * Turns text into a QR symbol with libqrencode and draws its dark modules as rectangles in a
 * painter path. Both public functions encode the text anew, so they agree on the size only when
 * given the same text and correction.
 */
#include "QrCode.h"
#include "ReportError.h"
#include <memory>
#include <qrencode.h>

namespace vorel::report {

namespace {

constexpr int kQuietZone = 4;

QRecLevel level(QrCorrection correction)
{
    switch (correction) {
    case QrCorrection::Low: return QR_ECLEVEL_L;
    case QrCorrection::Quartile: return QR_ECLEVEL_Q;
    case QrCorrection::High: return QR_ECLEVEL_H;
    case QrCorrection::Medium: break;
    }
    return QR_ECLEVEL_M;
}

std::unique_ptr<QRcode, void (*)(QRcode*)> encode(const QString& text, QrCorrection correction)
{
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits; the unique_ptr frees the
    // result with the library's own function.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(bytes.constData(), 0, level(correction), QR_MODE_8, 1), QRcode_free);
    if (!code)
        throw ReportError(QStringLiteral("The text does not fit a QR code (%1 bytes)").arg(bytes.size()));
    return code;
}

} // namespace

int qrCodeModules(const QString& text, QrCorrection correction)
{
    // The smallest symbol is 21 modules wide, which gives 21 + 2 * 4 = 29.
    return encode(text, correction)->width + 2 * kQuietZone;
}

QPainterPath qrCodePath(const QString& text, QrCorrection correction, double moduleMm, double* side)
{
    const auto code = encode(text, correction);
    const int n = code->width;
    QPainterPath path;
    // One rectangle per run of dark modules in a row: fewer shapes, no seams inside a run.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n;) {
            // The lowest bit of a module's byte tells dark from light; the other bits are masked
            // off.
            if (!(code->data[y * n + x] & 1)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < n && (code->data[y * n + end] & 1))
                ++end;
            // A run from x = 0 to end = 7 in row 0 with 0.5 mm modules becomes a rectangle at (2,
            // 2), 3.5 wide and 0.5 high.
            path.addRect((x + kQuietZone) * moduleMm, (y + kQuietZone) * moduleMm, (end - x) * moduleMm, moduleMm);
            x = end;
        }
    }
    if (side)
        *side = (n + 2 * kQuietZone) * moduleMm;
    return path;
}

} // namespace vorel::report
