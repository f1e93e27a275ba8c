/*
 * Shows an error to the user in words supplied by the database and keeps the raw text for copying.
 * Translate is the way in: it either hands an accounting refusal to AccountingFlow and returns, or
 * stores the raw message, asks wording for the text to show, fills the memo and runs the form
 * modally. technicalDetails later joins what the memo shows with the stored raw text, so the two
 * must belong to the same error when the copy is made.
 */
#include "U_Erro.h"
#include "ErroPictures.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <memory>

TF_Erro* F_Erro = nullptr;
std::function<void(const QString&)> TF_Erro::AccountingFlow;

namespace {
const QColor kNavy(0x00, 0x00, 0x80);
}

TF_Erro::TF_Erro(QObject* owner)
{
    registerComponent(owner, this, "F_Erro");  // freed with its owner, as every component
    setWindowTitle("Mensagem");
    // Without a frame there is no title bar to close the form by; the OK button, Fechar1 and the
    // dialog's own Escape key do it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(drawErroBackground(QStringLiteral("VOREL")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(drawErroExclamation());
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);
    // Turns off the memo's built-in menu, so that a right click reaches PopupMenu1 through the
    // signal connected below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setText("&OK");
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = font;
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette button = SpeedButton1->palette();
    button.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(button);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName("Copiarinformaestcnicas1");
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName("Fechar1");
    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);  // the shortcut works while the menu is closed

    setTabOrder(Memo1, SpeedButton1);

    // The button and Fechar1 end in the same handler, so mouse, keyboard and menu close the form
    // alike.
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { Application()->dispatch(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); }); });
    connect(Fechar1, &QAction::triggered, this,
            [this] { Application()->dispatch(Fechar1, [this] { SpeedButton1Click(Fechar1); }); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] {
        Application()->dispatch(Copiarinformaestcnicas1, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    });
    // For a scroll area the position arrives in viewport coordinates, so the viewport, not the
    // memo, maps it to the screen.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(pos)); });
}

// Asks the server for the user's wording of the message. The text travels as a parameter, so a
// quote inside it does not end the SQL literal. The query is freed on either way out.
QString TF_Erro::wording(const QString& message)
{
    try {
        auto query = std::make_unique<TQuery>(this);
        query->DatabaseName = "Data_Base";
        query->SQL.setText("select vorel.mensagem_erro(:1) mensagem");
        query->ParamByName("1").setAsString(message);
        query->Open();
        return query->FieldByName("mensagem").AsString();
    } catch (const std::exception&) {
        // No wording (lost connection, aborted transaction, no function):
        // the user still reads the error itself.
        return message;
    }
}

void TF_Erro::Translate(QObject*, const std::exception& error)
{
    const QString message = QString::fromUtf8(error.what());
    // The accounting raises its refusal in server code; a server error of any
    // other kind may carry the marker only inside a value it quotes.
    const auto* fromServer = dynamic_cast<const EDatabaseError*>(&error);
    // fromServer is null for an error that is no EDatabaseError; then the marker alone decides.
    const bool accounting = message.contains("CTB_ONLINE")
                            && (!fromServer || fromServer->kind() == TDbErrorKind::RaisedByServer);
    if (accounting && AccountingFlow) {
        AccountingFlow(message);
        return;
    }
    // Stored before the wording takes its place on the screen, because technicalDetails needs
    // both.
    sMensagemTecnica = message;
    QString shown = wording(message);
    // The pair comes first in the pattern, so "a\r\nb" gets one line break; with \r tried first it
    // would get two.
    shown.replace(QRegularExpression("\r\n|\r|\n"), "\n");
    Memo1->setPlainText(shown);
    Memo1->setFocus();
    exec();
}

void TF_Erro::SpeedButton1Click(QObject*) { accept(); }

// Builds the clipboard text with CRLF after each line: the memo's text is split at \n and joined
// again, then a blank line and the raw message follow. An empty memo still gives one empty line,
// as split returns one empty part.
QString TF_Erro::technicalDetails() const
{
    const QString crlf = "\r\n";
    QString text = QStringLiteral("****** Mensagem Exibida ******") + crlf;
    for (const QString& line : Memo1->toPlainText().split('\n')) text += line + crlf;
    text += crlf;
    text += QStringLiteral("****** Mensagem Técnica ******") + crlf;
    text += sMensagemTecnica + crlf;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) { QApplication::clipboard()->setText(technicalDetails()); }
