/*
 * Builds a tabular report at run time from the columns of a grid. The constructor reshapes the
 * inherited page frame and adds the title and detail bands. CriaRelatorio binds the grid's data
 * set, has the columns sized and passes them in order to AddColumn, which asks the placement
 * object for a position and creates a title and a cell. The placement object carries state from
 * column to column, so column order affects the layout. generate comes last and runs over the same
 * data set.
 */
#include "U_Listagem5.h"
#include "DataSetReport.h"
#include "ListingWidths.h"
#include "db/DataSet.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"

using namespace vorel::report;

namespace {

double landscapeBandWidth(const Report& report)
{
    // Taking the longer side gives the landscape width whichever way the page is turned now: A4
    // with 10 mm margins gives 297 - 20 = 277 mm.
    const QSizeF portrait = report.pageSize.size(QPageSize::Millimeter);
    const double widthMm = qMax(portrait.width(), portrait.height()) - report.marginsMm.left()
                           - report.marginsMm.right();
    return fromMm(widthMm, report.unit);
}

}  // namespace

// Both widths are measured once, after the base constructor has set the unit and margins they
// depend on.
TF_Listagem5::TF_Listagem5(QObject* owner)
    : TF_Relatorio_Default5(owner), placement_(QuickRep.bandWidth(), landscapeBandWidth(QuickRep))
{
    setObjectName(QStringLiteral("F_Listagem5"));
    QRBand2->height = 66;
    QRLabel1->top = 40;
    QRImage1->height = 61;
    QRShape2->enabled = false;

    // The inherited rule is switched off, not removed, so the base class pointer stays valid.
    ShapeRodape->enabled = false;
    QRBand4Frame = &QRBand4->add<ReportLine>(QStringLiteral("QRBand4Frame"));
    QRBand4Frame->fullWidth = true;
    QRBand4Frame->position = LinePosition::Start;
    QRBand4Frame->top = 0, QRBand4Frame->height = 1;
    for (ReportTextElement* item : {static_cast<ReportTextElement*>(QRLabel4), static_cast<ReportTextElement*>(QRLabel5),
                                     static_cast<ReportTextElement*>(QRSysData1), static_cast<ReportTextElement*>(QRLabel6),
                                     static_cast<ReportTextElement*>(QRSysData2)})
        item->top = 4;
    QRLabel5->left = 393;
    QRSysData1->left = 451;

    ColumnHeaderBand1 = &QuickRep.addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->background = QColor(192, 192, 192);
    DetailBand1 = &QuickRep.addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 17);
    DetailBand1->background = Qt::white;
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::setDataSet(TDataSet* dataSet)
{
    dataSetPipeline_.setDataSet(dataSet);
    // The report points at a member of this object. A null data set also clears a pipeline given
    // through setPipeline.
    QuickRep.pipeline = dataSet ? &dataSetPipeline_ : nullptr;
}

bool TF_Listagem5::AddColumn(const ListingColumn& column)
{
    // Asked once per column, before any element exists, so a refused column leaves nothing behind.
    const ListingPlacement::Decision d = placement_.place(column.width);
    if (d.turnsLandscape) {
        QuickRep.orientation = QPageLayout::Landscape;
        // The shift adds to the current position, so a second turn would move these items again.
        for (ReportElement* item : {static_cast<ReportElement*>(QRLabel5), static_cast<ReportElement*>(QRSysData1),
                                    static_cast<ReportElement*>(QRLabel6), static_cast<ReportElement*>(QRSysData2)})
            item->left += ListingPlacement::kFooterShift;
    }
    if (!d.kept) return false;

    const Alignment alignment = column.numeric ? Alignment::Right : Alignment::Left;
    // Counts the kept columns: if the third is refused, the fourth is numbered 3. Title and cell
    // share the number.
    const int n = int(DetailBand1->elements().size()) + 1;
    auto& label = ColumnHeaderBand1->add<ReportLabel>(QStringLiteral("QRLabelColuna%1").arg(n));
    label.autoSize = false;
    label.caption = column.caption;
    label.left = d.left, label.top = 3, label.width = column.width;
    label.font.pointSize = 9.75;
    label.font.bold = true;
    label.alignment = alignment;

    ReportTextElement* cell;
    if (column.hasField) {
        auto& field = DetailBand1->add<ReportDataField>(QStringLiteral("QRDBTextColuna%1").arg(n));
        field.fieldName = column.fieldName;
        field.displayFormat = column.displayFormat;
        field.onGetText = column.displayText;
        cell = &field;
    } else {
        // A column the data set lacks prints nothing, as an unbound grid column shows nothing.
        cell = &DetailBand1->add<ReportLabel>(QStringLiteral("QRDBTextColuna%1").arg(n));
    }
    cell->autoSize = false;
    cell->wordWrap = column.wrap;
    cell->left = d.left, cell->top = 2, cell->width = column.width;
    cell->font.pointSize = 9.75;
    cell->alignment = alignment;
    return true;
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid)
{
    TDataSet* dataSet = Grid ? listingDataSet(*Grid) : nullptr;
    // Must come before sized(), which measures the values of DataSet().
    setDataSet(dataSet);
    if (!dataSet) return;
    for (const ListingColumn& c : sized(listingColumns(*Grid))) AddColumn(c);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV)
{
    TDataSet* dataSet = cxGridTV ? listingDataSet(*cxGridTV) : nullptr;
    setDataSet(dataSet);
    if (!dataSet) return;
    for (const ListingColumn& c : sized(listingColumns(*cxGridTV))) AddColumn(c);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV)
{
    TDataSet* dataSet = cxGridBDTV ? listingDataSet(*cxGridBDTV) : nullptr;
    setDataSet(dataSet);
    if (!dataSet) return;
    for (const ListingColumn& c : sized(listingColumns(*cxGridBDTV))) AddColumn(c);
}

std::vector<ListingColumn> TF_Listagem5::sized(std::vector<ListingColumn> columns) const
{
    // Measured against the landscape width even while the page is portrait, because AddColumn may
    // still turn it.
    sizeListingColumns(columns, DataSet(), landscapeBandWidth(QuickRep), ListingPlacement::kSpacing);
    return columns;
}

ReportDocument TF_Listagem5::generate() { return generateOverDataSet(QuickRep, DataSet()); }
