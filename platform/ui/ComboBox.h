#pragma once
#include "Control.h"
#include <QComboBox>

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public QComboBox, public TControlBase {
    Q_OBJECT
public:
    TComboBox(QObject* owner, const QString& name, QWidget* parent);

    TComboBoxStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
    void setStyle(TComboBoxStyle style);
    QStringList Items() const;
    void setItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    // The width that shows every item whole, as Qt sizes a box to its contents.
    int ContentsWidth();

    TNotifyEvent OnChange;  // the user picked or typed
};
