#pragma once

namespace vorel::report {

// Resolution of the painter coordinates every device paints in (units per inch).
inline constexpr double kLogicalDpi = 1200.0;

} // namespace vorel::report
