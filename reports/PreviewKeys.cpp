/*
 * Turns key presses and zoom item texts into calls on the page viewer. It keeps no state of its
 * own: where the reader stands is read from the viewer's scroll bars and page number on each call.
 * The zoom texts offered by previewZoomItems are the ones applyPreviewZoom compares against, so a
 * change to one list must be made in the other.
 */
#include "PreviewKeys.h"
#include "report/ReportPageViewer.h"
#include <QScrollBar>
#include <QWidget>

using vorel::report::ReportPageViewer;
using vorel::report::ZoomSetting;

namespace {

constexpr int kPageSteps = 10;

bool onlyCtrl(Qt::KeyboardModifiers shift)
{
    // The keypad flag is ignored so that Ctrl+Home on the numeric keypad counts too; Ctrl+Shift
    // does not.
    return (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// setValue clamps to the bar's range, so a step past the end stops at the edge. At 250 of 300 with
// a single step of 20, Page Down asks for 450 and lands on 300; the next press turns the page.
void step(QScrollBar* bar, int steps) { bar->setValue(bar->value() + steps * bar->singleStep()); }

}  // namespace

bool applyPreviewKey(ReportPageViewer& viewer, int key, Qt::KeyboardModifiers shift)
{
    QScrollBar* vertical = viewer.verticalScrollBar();
    QScrollBar* horizontal = viewer.horizontalScrollBar();
    // Qt's scroll bar already counts its maximum as range minus the visible height.
    const auto bottom = [vertical] { return vertical->maximum(); };
    switch (key) {
    case Qt::Key_Down: step(vertical, 1); return true;
    case Qt::Key_Up: step(vertical, -1); return true;
    case Qt::Key_Right: step(horizontal, 1); return true;
    case Qt::Key_Left: step(horizontal, -1); return true;
    case Qt::Key_PageDown:
        if (vertical->value() < bottom()) {
            step(vertical, kPageSteps);
        } else if (viewer.absolutePageNo() < viewer.pageCount()) {
            // The last page stays where it is: there is no next page to flow into.
            viewer.nextPage();
            vertical->setValue(0);
        }
        // The key counts as handled even when the last page is already at its bottom.
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() > 0) {
            step(vertical, -kPageSteps);
        } else if (viewer.absolutePageNo() > 1) {
            viewer.priorPage();
            // The maximum is read after the page change, so it is that of the page now shown.
            vertical->setValue(bottom());
        }
        return true;
    case Qt::Key_Home:
        if (onlyCtrl(shift))
            viewer.firstPage();
        else
            vertical->setValue(0);
        return true;
    case Qt::Key_End:
        if (onlyCtrl(shift))
            viewer.lastPage();
        else
            vertical->setValue(bottom());
        return true;
    default:
        return false;
    }
}

QStringList previewZoomItems()
{
    // QT_TRANSLATE_NOOP only marks the text for translation and returns it unchanged;
    // applyPreviewZoom needs this untranslated form.
    return {QStringLiteral(QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página")),
            QStringLiteral(QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira")),
            QStringLiteral(QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal")),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

bool applyPreviewZoom(ReportPageViewer& viewer, const QString& item)
{
    if (item == QStringLiteral("Largura da Página")) {
        viewer.setZoomSetting(ZoomSetting::PageWidth);
    } else if (item == QStringLiteral("Página Inteira")) {
        viewer.setZoomSetting(ZoomSetting::WholePage);
    } else if (item == QStringLiteral("Tamanho Normal")) {
        viewer.setZoomPercentage(100);
    } else {
        static const QStringList percentages = {"10%", "25%", "50%", "75%", "100%", "150%"};
        // Only listed percentages pass, so removing the percent sign leaves a valid number: "75%"
        // gives 75.
        if (!percentages.contains(item)) return false;
        viewer.setZoomPercentage(item.chopped(1).toInt());
    }
    return true;
}
