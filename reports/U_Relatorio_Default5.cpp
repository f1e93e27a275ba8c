/*
 * Lays out the page frame that listings build on: a header band with logo, title and rule, and a
 * footer band with product line, date and page number. The constructor places a drawn logo first
 * and keeps pointers to the elements, so derived classes can move or disable them. When printing
 * starts, the before-print handlers lead to LoadLogoOnce, which tries to replace the drawn logo
 * with the company's and marks the image so that it does not try again.
 */
#include "U_Relatorio_Default5.h"
#include "data/Contexto.h"
#include <QFont>
#include <QPainter>

using namespace vorel::report;

namespace {

ReportFont arial(double points, bool bold = false)
{
    ReportFont f;
    f.family = QStringLiteral("Arial");
    f.pointSize = points;
    f.bold = bold;
    return f;
}

template <class T>
T* footerText(ReportBand& band, const QString& name, double left)
{
    // The band holds the element; the returned pointer is for later adjustment and must not be
    // deleted.
    auto& e = band.add<T>(name);
    e.font = arial(10);
    e.left = left;
    e.top = 8;
    e.autoSize = true;
    return &e;
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    QuickRep.title = tr("Visualização");
    QuickRep.unit = ReportUnit::ScreenPixels;
    QuickRep.marginsMm = QMarginsF(10, 10, 10, 10);
    QuickRep.pageHeaderOnFirstPage = true;
    QuickRep.pageFooterOnLastPage = true;
    QuickRep.printIfEmpty = true;
    QuickRep.BeforePrint = [this](bool& print) { QuickRepBeforePrint(this, print); };

    QRBand2 = &QuickRep.addBand(BandKind::PageHeader, QStringLiteral("QRBand2"), 56);
    QRBand2->BeforePrint = [this](bool& print) { QRBand2BeforePrint(this, print); };

    QRImage1 = &QRBand2->add<ReportImage>(QStringLiteral("QRImage1"));
    QRImage1->left = 4, QRImage1->top = 2, QRImage1->width = 145, QRImage1->height = 47;
    // The picture is scaled to the box without distortion and not centred: a square logo becomes
    // 47 by 47 in the 145 by 47 box.
    QRImage1->stretch = true;
    QRImage1->keepAspectRatio = true;
    QRImage1->center = false;
    // Set first, so the header still has a picture when loading gives nothing or fails.
    QRImage1->image = designLogo();

    QRLabel1 = &QRBand2->add<ReportLabel>(QStringLiteral("QRLabel1"));
    QRLabel1->caption = tr("Título do Relatório");
    QRLabel1->font = arial(14);
    QRLabel1->alignment = Alignment::Right;
    QRLabel1->alignToBand = true;
    // 561 + 157 = 718, the right edge of the printable width.
    QRLabel1->left = 561, QRLabel1->top = 26, QRLabel1->width = 157, QRLabel1->height = 23;

    QRShape2 = &QRBand2->add<ReportLine>(QStringLiteral("QRShape2"));
    QRShape2->fullWidth = true;
    QRShape2->position = LinePosition::Middle;
    QRShape2->top = 49, QRShape2->height = 5;

    QRBand4 = &QuickRep.addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 33);
    ShapeRodape = &QRBand4->add<ReportLine>(QStringLiteral("ShapeRodape"));
    ShapeRodape->fullWidth = true;
    ShapeRodape->position = LinePosition::Middle;
    ShapeRodape->top = 4, ShapeRodape->height = 3;

    QRLabel4 = footerText<ReportLabel>(*QRBand4, QStringLiteral("QRLabel4"), 0);
    QRLabel4->caption = QStringLiteral(" VOREL - Sistemas Corporativos");
    QRLabel4->alignToBand = true;
    QRLabel5 = footerText<ReportLabel>(*QRBand4, QStringLiteral("QRLabel5"), 388);
    QRLabel5->caption = tr("Emissão:");
    QRSysData1 = footerText<ReportSystemField>(*QRBand4, QStringLiteral("QRSysData1"), 446);
    QRSysData1->data = SystemData::DateTime;
    QRLabel6 = footerText<ReportLabel>(*QRBand4, QStringLiteral("QRLabel6"), 624);
    QRLabel6->caption = tr("Página:");
    QRSysData2 = footerText<ReportSystemField>(*QRBand4, QStringLiteral("QRSysData2"), 672);
    QRSysData2->data = SystemData::PageNumber;
    QRSysData2->alignment = Alignment::Right;
    QRSysData2->alignToBand = true;

    // Only stored here and called at print time, so a caller can replace it before printing.
    LoadLogo = [] { return LogotipoEmpresa(); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(QObject*, bool&) { LoadLogoOnce(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(QObject*, bool&) { LoadLogoOnce(); }

void TF_Relatorio_Default5::LoadLogoOnce()
{
    // A disabled image is not marked, so enabling it later still allows a load.
    if (!QRImage1->enabled || QRImage1->tag != 0) return;
    // Marked before the attempt, so a failing source is not asked again for each page header.
    QRImage1->tag = 1;
    try {
        // An empty function is tested first, because calling one throws. The copy below gives the
        // report its own pixels, independent of any buffer behind the loaded image.
        if (const std::optional<QImage> logo = LoadLogo ? LoadLogo() : std::nullopt)
            QRImage1->image = logo->copy();
    } catch (const std::exception&) {
        // A listing prints with the design picture rather than not at all.
    }
}

QImage TF_Relatorio_Default5::designLogo()
{
    // Drawn at twice the box so it stays sharp on paper.
    QImage image(290, 94, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x00, 0x00, 0x80);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(4, 10, 74, 74), 14, 14);
    QFont mark(QStringLiteral("Liberation Sans"));
    mark.setBold(true);
    mark.setPixelSize(56);
    p.setFont(mark);
    // Text is drawn with the pen, which was off for the square; without this the letter would not
    // appear.
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 10, 74, 74), Qt::AlignCenter, QStringLiteral("V"));
    QFont name(QStringLiteral("Liberation Sans"));
    name.setBold(true);
    name.setPixelSize(44);
    p.setFont(name);
    p.setPen(navy);
    p.drawText(QRectF(92, 8, 198, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VOREL"));
    QFont line(QStringLiteral("Liberation Sans"));
    line.setPixelSize(17);
    p.setFont(line);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QRectF(94, 58, 196, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Sistemas Corporativos"));
    return image;
}
