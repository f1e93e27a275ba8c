#pragma once
#include <QPalette>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

// What shows a user without the change right that the record is only his to
// look at: every data-aware control of the form read-only on a grey ground (or
// disabled, when it has no read-only mode) and the caption saying so. Unlocking
// puts each control and the caption back as they were.
class SomenteLeitura {
public:
    void trava(QWidget* form);
    void libera();
    bool travado() const { return form_ != nullptr; }

    // " - Somente leitura" in the active language.
    static QString sufixo();

private:
    struct Controle {
        QPointer<QWidget> widget;
        bool readOnly;
        bool enabled;
        QPalette palette;
    };
    QPointer<QWidget> form_;
    QString caption_;
    std::vector<Controle> controles_;
};
