/*
 * Shows a field's text in a label and refreshes it on each data change, passing it through
 * OnGetText when one is set. Nothing is written back to the field.
 */
#include "DBText.h"
#include "Component.h"

TDBText::TDBText(QObject* owner, const QString& name, QWidget* parent) : QLabel(parent), TDBControlBase(this)
{
    registerComponent(owner, this, name);
    link_.OnDataChange = [this] {
        TField* field = Field();
        const QString text = field ? field->AsString() : QString();
        setText(OnGetText ? OnGetText(text) : text);
    };
    created();
}

void TDBText::setFontColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void TDBText::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}
