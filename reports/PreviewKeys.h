#pragma once
#include <QString>
#include <QStringList>
#include <Qt>

namespace vorel::report {
class ReportPageViewer;
}

// The preview's page box steers the viewer: arrows scroll one step, Page Down/Up ten
// steps and flow into the next or previous page at the bottom or top of a page, Home
// and End go to the top or bottom of the page, with Ctrl alone to the first or last
// page. Returns false for keys that are not for the viewer.
bool applyPreviewKey(vorel::report::ReportPageViewer& viewer, int key, Qt::KeyboardModifiers shift);

// The zoom list's items, in order.
QStringList previewZoomItems();

// Sets the viewer's zoom by the text of a zoom item; false for any other text.
bool applyPreviewZoom(vorel::report::ReportPageViewer& viewer, const QString& item);
