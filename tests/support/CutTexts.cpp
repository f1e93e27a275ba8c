#include "CutTexts.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace {

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The width a combo box needs to show `text` whole: what Qt sizes a box of the
// same font and kind to, holding only that text.
int comboWidthFor(const QComboBox* combo, const QString& text)
{
    QComboBox probe;
    probe.setFont(combo->font());
    probe.setEditable(combo->isEditable());
    probe.setFrame(combo->hasFrame());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItem(text);
    return probe.sizeHint().width();
}

}  // namespace

QStringList cutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                if (comboWidthFor(combo, combo->itemText(i)) > combo->width())
                    cut << nameOf(w) + ": " + combo->itemText(i);
        } else if (auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text) || text.contains('\n')) continue;
            if (label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
                cut << nameOf(w) + ": " + text;
        } else if (auto* tool = qobject_cast<const QToolButton*>(w)) {
            // A tool button's hint adds room around its caption; the caption itself must fit.
            QString caption = tool->text();
            caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
            if (!caption.isEmpty() && tool->fontMetrics().horizontalAdvance(caption) > tool->width() - 4)
                cut << nameOf(w) + ": " + tool->text();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut << nameOf(w) + ": " + button->text();
        }
    }
    return cut;
}
