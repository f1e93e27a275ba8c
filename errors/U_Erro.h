#pragma once
#include <QDialog>
#include <QString>
#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The message form of the exception hook: the database words the error,
// the raw text stays in sMensagemTecnica for the copy of technical details.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QObject* owner = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    QString sMensagemTecnica;

    void Translate(QObject* sender, const std::exception& error);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    // The on-line accounting flow for "CTB_ONLINE" errors (records the
    // inconsistencies, shows their report, resets them). It comes with the
    // inconsistency report; while it is empty those errors are shown here
    // like any other.
    static std::function<void(const QString& message)> AccountingFlow;

    // What the copy of technical details puts on the clipboard.
    QString technicalDetails() const;

private:
    QString wording(const QString& message);
};

extern TF_Erro* F_Erro;
