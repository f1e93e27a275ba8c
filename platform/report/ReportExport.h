#pragma once
#include <QtCore/qglobal.h>

// The report library hides its symbols; what other folders may use is named here.
#if defined(VOREL_REPORT_BUILD)
#define VOREL_REPORT_EXPORT Q_DECL_EXPORT
#else
#define VOREL_REPORT_EXPORT Q_DECL_IMPORT
#endif
