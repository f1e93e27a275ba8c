#include "ListingPreview.h"
#include "U_Listagem5.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"
#include "report/ReportOutput.h"
#include "ui/Application.h"
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <memory>

void ImprimeListagem(TDBGrid* Grid, TcxGridDBTableView* cxGridTV, TcxGridDBBandedTableView* cxGridBandTV,
                     const QString& titulo, QWidget* parent)
{
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    // Owned here rather than by the application object: freed on every way out.
    auto listagem = std::make_unique<TF_Listagem5>();
    if (Grid)
        listagem->CriaRelatorio(Grid);
    else if (cxGridTV)
        listagem->CriaRelatorio(cxGridTV);
    else
        listagem->CriaRelatorio(cxGridBandTV);
    listagem->QRLabel1->caption = titulo;
    PreviewListagem(*listagem, parent);
}

void PreviewListagem(TF_Listagem5& listagem, QWidget* parent)
{
    const vorel::report::ReportDocument document = listagem.generate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setPageLayout(QPageLayout(document.pageSize, document.orientation, QMarginsF()));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ListagemPreview"));
    dialog.setWindowTitle(document.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        Application()->dispatch(&dialog, [&] { vorel::report::printDocument(document, *target); });
    });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->fitInView();
    // Maximised where a window manager does it; without one (a kiosk, a remote X
    // session) the dialog would keep its own small size: it gets the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}
