#pragma once

namespace vorel::report {

// Unit of element positions and band heights. Margins and paper are always millimetres.
//
// ScreenPixels follows the listing convention: the 190 mm printable width of an A4
// portrait page with 10 mm margins is 718 pixels, so one pixel is exactly 190/718 mm
// (0.26462 mm; 96 dpi would give 0.26458 mm, the difference is 0.03 mm over a page).
enum class ReportUnit { Millimetres, ScreenPixels };

inline constexpr double kMmPerScreenPixel = 190.0 / 718.0;

constexpr double toMm(double value, ReportUnit unit)
{
    return unit == ReportUnit::Millimetres ? value : value * kMmPerScreenPixel;
}

constexpr double fromMm(double mm, ReportUnit unit)
{
    return unit == ReportUnit::Millimetres ? mm : mm / kMmPerScreenPixel;
}

inline constexpr double kMmPerPoint = 25.4 / 72.0;

} // namespace vorel::report
