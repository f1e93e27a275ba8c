/*
 * Draws the fixed layout of the accounting inconsistencies report: a page header with column
 * titles, one detail row per record and a page footer. The small helpers create an element in a
 * band, place it and return a reference, so that the caller can go on setting what is special to
 * it. No data is read here; the detail elements only carry the names of the fields they print.
 */
#include "RelatorioInconsistencia.h"
#include "report/Report.h"

using namespace vorel::report;

namespace {

ReportFont arial(double points, bool bold = false, bool italic = false)
{
    ReportFont f;
    f.family = QStringLiteral("Arial");
    f.pointSize = points;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Shared base of the helpers below, for any element type with a position, width, font and
// alignment. The height is left as the element's own default.
template <class T>
T& text(ReportBand& band, const QString& name, double left, double top, double width, const ReportFont& font,
        Alignment alignment = Alignment::Left)
{
    T& e = band.add<T>(name);
    e.left = left, e.top = top, e.width = width;
    e.font = font;
    e.alignment = alignment;
    return e;
}

ReportLabel& label(ReportBand& band, const QString& name, const QString& caption, double left, double top,
                   double width, const ReportFont& font, Alignment alignment = Alignment::Left)
{
    ReportLabel& e = text<ReportLabel>(band, name, left, top, width, font, alignment);
    e.caption = caption;
    return e;
}

// Detail values sit at the top of their band in 8 pt, the same size as the column titles.
ReportDataField& dbText(ReportBand& band, const QString& name, const QString& field, double left, double width,
                        Alignment alignment = Alignment::Left)
{
    ReportDataField& e = text<ReportDataField>(band, name, left, 0, width, arial(8), alignment);
    e.fieldName = field;
    return e;
}

void line(ReportBand& band, const QString& name, double left, double top)
{
    auto& e = band.add<ReportLine>(name);
    // The 0.3 mm height leaves room for the 0.75 pt stroke, which is about 0.26 mm thick.
    e.left = left, e.top = top, e.width = 202.1, e.height = 0.3;
    e.weightPt = 0.75;
}

}  // namespace

void desenhaRelatorioInconsistencia(Report& r)
{
    r.title = QStringLiteral("Relação Inconsistências Contabilização");
    r.pageSize = QPageSize(QPageSize::A4);
    r.orientation = QPageLayout::Portrait;
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 19.05);
    // Band heights and element positions below are in millimetres, while fonts and line weights
    // stay in points.
    r.unit = ReportUnit::Millimetres;

    ReportBand& header = r.addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 38.1);
    label(header, "ppLabel1", "Relação Inconsistências Contabilização", 99.7, 11.4, 97.1, arial(14, true),
          Alignment::Right);
    line(header, "ppLine1", 0.3, 18.3);
    label(header, "ppLabel2", "Empresa:", 0.8, 20.6, 14.0, arial(9, false, true));
    // This caption and the one of pplbPeriodo start empty, so nothing prints beside their headings
    // until a text is set.
    label(header, "pplbEmpresa", "", 15.6, 20.6, 113.2, arial(9, false, true));
    label(header, "ppLabel3", "Período:", 2.1, 25.4, 12.7, arial(9, false, true));
    label(header, "pplbPeriodo", "", 15.6, 25.4, 67.7, arial(9, false, true));
    line(header, "ppLine2", 0, 32.8);
    line(header, "ppLine3", 0, 37.3);
    // The lefts follow the detail fields below, not always exactly: "Chave" starts at 40.2 because
    // its values are right-aligned and end at 31.0 + 17.5 = 48.5.
    const struct {
        const char* name;
        const char* caption;
        double left;
    } titles[] = {{"ppLabel4", "Empresa", 0.8},  {"ppLabel5", "Data", 13.2},      {"ppLabel6", "Chave", 40.2},
                  {"ppLabel7", "Espécie", 49.5}, {"ppLabel8", "Documento", 86.5}, {"ppLabel9", "Descrição", 108.0}};
    for (const auto& t : titles) {
        // The width of 0 is a placeholder, as autoSize takes the width from the caption. The
        // captions hold accented letters in plain char strings, hence fromUtf8.
        ReportLabel& title = label(header, t.name, QString::fromUtf8(t.caption), t.left, 33.3, 0, arial(8));
        title.autoSize = true;
    }

    ReportBand& detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 4.2);
    // Each field ends before the next one starts, so neighbouring values do not overlap: this one
    // ends at 0.5 + 11.1 = 11.6 and the date starts at 13.2. Keep that gap when moving or widening
    // a column.
    dbText(detail, "ppDBText5", "CODIGO_EMPRESA", 0.5, 11.1, Alignment::Right);
    dbText(detail, "ppDBText4", "DATA", 13.2, 16.9);
    dbText(detail, "ppDBText8", "CHAVE", 31.0, 17.5, Alignment::Right);
    dbText(detail, "ppDBText6", "ESPECIE", 49.2, 36.0);
    dbText(detail, "ppDBText12", "DOCUMENTO", 86.5, 20.6);
    ReportMemo& memo = text<ReportMemo>(detail, "ppDBMemo1", 108.0, 0, 85.5, arial(8));
    memo.fieldName = QStringLiteral("DESCRICAO_ERRO");
    // An error description can be longer than one line, so the memo may grow beyond the band's 4.2
    // mm.
    memo.stretch = true;

    ReportBand& footer = r.addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 5.0);
    line(footer, "ppLine6", 0, 0);
    label(footer, "ppLabel28", "Vorel - Sistemas Corporativos - RB", 0, 0.5, 52.7, arial(9));
    label(footer, "ppLabel29", "Emissão:", 138.4, 0.5, 15.0, arial(9));
    auto& date = text<ReportSystemField>(footer, "ppSystemVariable5", 153.7, 0.5, 22.0, arial(9));
    date.data = SystemData::Date;
    label(footer, "ppLabel30", "Pag.:", 178.9, 0.5, 9.0, arial(9));
    // Right-justified, ending where the footer rule ends.
    auto& page = text<ReportSystemField>(footer, "ppSystemVariable6", 195.0, 0.5, 7.1, arial(9), Alignment::Right);
    // The page number is filled in by the report itself, like the date above, and needs no field
    // from the data.
    page.data = SystemData::PageNumber;
}
