/*
 * Measures and wraps text with font metrics taken against one in-memory image at the logical
 * resolution. Widths are compared in logical units and converted to or from millimetres at the
 * edges of each function.
 */
#include "TextMeasure.h"
#include "TextMeasureInternal.h"
#include <QFontMetricsF>
#include <QImage>

namespace vorel::report {

namespace {

// Text is measured at the logical resolution it is painted at on every device,
// so a line that fits here fits on the screen, the printer and in a PDF.
const QPaintDevice* referenceDevice()
{
    // One pixel is enough, since only the resolution matters: 1200 / 0.0254 rounds to 47244 dots
    // per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kLogicalDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFontMetricsF metrics(const ReportFont& font)
{
    return QFontMetricsF(toQFont(font), referenceDevice());
}

constexpr double kMmPerUnit = 25.4 / kLogicalDpi;

} // namespace

double lineHeightMm(const ReportFont& font)
{
    return metrics(font).lineSpacing() * kMmPerUnit;
}

double textWidthMm(const ReportFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) * kMmPerUnit;
}

QStringList wrapText(const QString& text, const ReportFont& font, double widthMm)
{
    const QFontMetricsF fm = metrics(font);
    const double width = widthMm / kMmPerUnit;
    auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width; };

    QStringList lines;
    QString normalized = text;
    // Pairs go first; otherwise "\r\n" would turn into two line breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.replace(QLatin1Char('\t'), QLatin1Char(' '));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        // Tells an empty first word from no word yet: " a" splits into "" and "a", and joining
        // them again keeps the leading space.
        bool lineStarted = false;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            if (lineStarted) {
                const QString candidate = line + QLatin1Char(' ') + word;
                if (fits(candidate)) {
                    line = candidate;
                    continue;
                }
                lines << line;
            }
            // A word wider than the line is broken between characters.
            while (!fits(word)) {
                // One character is taken even if it alone is too wide, so a non-empty word gets
                // shorter on each round.
                int take = 1;
                while (take < word.size() && fits(word.left(take + 1)))
                    ++take;
                lines << word.left(take);
                word.remove(0, take);
            }
            line = word;
            lineStarted = true;
        }
        // Added even when empty, so an empty text gives one empty line.
        lines << line;
    }
    return lines;
}

} // namespace vorel::report
