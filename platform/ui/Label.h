/*
 * A Qt label with the platform's caption, which setCaption can also use to set the width.
 */
#pragma once
#include "Control.h"
#include <QLabel>

class TLabel : public QLabel, public TControlBase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    TLabel(QObject* owner, const QString& name, QWidget* parent);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    // Looked at by setCaption alone, so switching it on takes effect with the next caption.
    bool AutoSize = true;  // the width follows the caption
    void setFontColor(const QColor& color);
    void setBold(bool bold);
};
