/*
 * Turns a Report and its data into a ReportDocument of bands placed in millimetres. run() drives
 * it: for each pipeline row it asks for a Detail band, which build() resolves relative to its own
 * corner, placeFlow() fits on a page and place() shifts to paper coordinates. startPage() and
 * finishPage() put the fixed bands around that flow. The methods share y_, the top of the free
 * space, and pageHasFlow_, which decides whether a band that does not fit moves to the next page
 * or is cut. Page numbers travel as marks in the text until their values are known.
 */
#include "ReportGenerator.h"
#include "QrCode.h"
#include "db/DisplayFormat.h"
#include "TextMeasure.h"
#include <algorithm>
#include <cmath>

namespace vorel::report {

namespace {

// Page numbers are known when a band lands on its page and the page count only at the
// end; these stand in for them in the text until then.
const QChar kPageNumberMark(0xE000);
// Both marks come from Unicode's private use area, which no standard character occupies, so
// replacing them leaves ordinary text alone.
const QChar kPageCountMark(0xE001);
// Slack in millimetres for comparing sums of converted lengths: a band that fills the room exactly
// must not break the page over a rounding error.
constexpr double kEpsilon = 1e-6;

// Works on lines that are already wrapped, so a replacement never moves a line break.
void replaceInItems(std::vector<PlacedItem>& items, QChar mark, const QString& value)
{
    for (PlacedItem& item : items)
        for (QString& line : item.lines)
            line.replace(mark, value);
}

// An item's path is left alone because it is relative to the item's box, while a line holds band
// coordinates of its own and must move too.
void translate(PlacedBand& band, double dx, double dy)
{
    band.rect.translate(dx, dy);
    for (PlacedItem& item : band.items) {
        item.rect.translate(dx, dy);
        item.line.translate(dx, dy);
    }
}

// Cuts a band-relative band at `height`: what fits stays in `head`, wrapped text goes
// on line by line in the returned rest (empty when nothing is left).
std::optional<PlacedBand> splitBand(PlacedBand& head, double height)
{
    PlacedBand tail = head;
    tail.items.clear();
    tail.continued = true;
    std::vector<PlacedItem> kept;
    bool progress = false;
    for (PlacedItem& item : head.items) {
        const double itemTop = item.kind == PlacedItem::Kind::Line
                                   ? std::min(item.line.y1(), item.line.y2())
                                   : item.rect.top();
        // An item that ends above the cut stays whole, and so does a line that merely starts
        // there; paintBand clips whatever runs past the band's bottom.
        if (item.rect.bottom() <= height + kEpsilon
            || (item.kind == PlacedItem::Kind::Line && itemTop < height)) {
            kept.push_back(item);
            progress = true;
            continue;
        }
        const bool wrapped = item.kind == PlacedItem::Kind::Text && item.lines.size() > 1
                             && item.lineHeightMm > 0;
        if (wrapped && itemTop < height) {
            // With 10 lines of 4 mm starting at 2 mm and a cut at 20 mm, floor(18 / 4) = 4 lines
            // stay and 6 go on at the top of the rest, in a box 24 mm high.
            int fit = int(std::floor((height - itemTop + kEpsilon) / item.lineHeightMm));
            if (fit < 1 && itemTop <= kEpsilon)
                fit = 1;   // the page is too short for one line: print it cut, move on
            fit = std::min<int>(fit, int(item.lines.size()));
            PlacedItem rest = item;
            // When not even one line fits below the item's top, fit is 0 and the whole text goes
            // to the rest.
            if (fit > 0) {
                PlacedItem first = item;
                first.lines = item.lines.mid(0, fit);
                first.rect.setHeight(fit * item.lineHeightMm);
                kept.push_back(first);
                progress = true;
            }
            rest.lines = item.lines.mid(fit);
            if (!rest.lines.isEmpty()) {
                rest.rect = QRectF(item.rect.left(), std::max(0.0, itemTop - height),
                                   item.rect.width(), rest.lines.size() * item.lineHeightMm);
                tail.items.push_back(rest);
            }
        } else if (itemTop < height) {
            kept.push_back(item);   // cut at the page's end
            progress = true;
        } else {
            // Starts at or below the cut: an item at 25 mm with the cut at 20 mm sits at 5 mm in
            // the rest.
            PlacedItem moved = item;
            moved.rect.translate(0, -height);
            moved.line.translate(0, -height);
            tail.items.push_back(moved);
        }
    }
    head.items = std::move(kept);
    head.rect.setHeight(height);
    // With no height to fill and nothing kept, each further cut would return the same rest and
    // placeFlow would never finish, so splitting ends here.
    if (tail.items.empty() || (!progress && height <= kEpsilon))
        return std::nullopt;
    double tailHeight = 0;
    for (const PlacedItem& item : tail.items)
        tailHeight = std::max(tailHeight, item.rect.bottom());
    tail.rect = QRectF(0, 0, head.rect.width(), tailHeight);
    return tail;
}

} // namespace

// The report is held by reference and must outlive the generator; run() also moves its pipeline
// and calls its handlers.
ReportGenerator::ReportGenerator(Report& report) : report_(report) {}

// Returns a document without pages when BeforePrint declines, or when the pipeline is empty and
// printIfEmpty is off. Title, paper and margins are copied before BeforePrint runs, so a handler's
// changes to them do not count in this run; the pipeline, the print time and printIfEmpty are read
// after it.
ReportDocument ReportGenerator::run()
{
    doc_ = ReportDocument{};
    doc_.title = report_.title;
    doc_.pageSize = report_.pageSize;
    doc_.orientation = report_.orientation;
    doc_.paperMm = report_.paperSizeMm();
    left_ = report_.marginsMm.left();
    top_ = report_.marginsMm.top();
    width_ = report_.printableWidthMm();
    bottom_ = top_ + report_.printableHeightMm();

    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(print);
    if (!print)
        return doc_;
    // Taken once per run, so the date and time fields agree on all pages.
    printed_ = report_.printDateTime.isValid() ? report_.printDateTime
                                               : QDateTime::currentDateTime();

    ReportPipeline* pipeline = report_.pipeline;
    if (pipeline)
        pipeline->first();
    if (pipeline && pipeline->eof() && !report_.printIfEmpty)
        return doc_;

    // With printIfEmpty on, an empty pipeline still gets the fixed bands and the Summary but no
    // Detail; a report without a pipeline asks for Detail once.
    startPage(true);
    if (pipeline) {
        for (; !pipeline->eof(); pipeline->next())
            placeFlow(BandKind::Detail);
    } else {
        placeFlow(BandKind::Detail);
    }
    placeFlow(BandKind::Summary);
    finishPage(true);

    const QString count = QString::number(doc_.pageCount());
    for (ReportPage& page : doc_.pages)
        for (PlacedBand& band : page.bands)
            replaceInItems(band.items, kPageCountMark, count);
    return doc_;
}

// This room is kept free on the last page too, even if its footer will not print, because the flow
// is laid out before the last page is known.
double ReportGenerator::footerHeight() const
{
    const ReportBand* footer = report_.band(BandKind::PageFooter);
    return footer && footer->enabled ? toMm(footer->height, report_.unit) : 0.0;
}

void ReportGenerator::startPage(bool first)
{
    // The page is appended before any band is placed, so that pageCount() is already its number
    // when place() reads it.
    doc_.pages.emplace_back();
    y_ = top_;
    // Fixed bands leave this false. If they set it, a band too tall for a page would open one new
    // page after another without ever being cut.
    pageHasFlow_ = false;
    auto placeFixed = [this](BandKind kind) {
        if (auto band = build(kind)) {
            const double h = band->rect.height();
            place(std::move(*band), y_);
            y_ += h;
        }
    };
    if (!first || report_.pageHeaderOnFirstPage)
        placeFixed(BandKind::PageHeader);
    if (first)
        placeFixed(BandKind::Title);
    placeFixed(BandKind::ColumnHeader);
}

void ReportGenerator::finishPage(bool last)
{
    if (last && !report_.pageFooterOnLastPage)
        return;
    if (auto band = build(BandKind::PageFooter))
        place(std::move(*band), bottom_ - footerHeight());
}

// Places one flow band, breaking the page as often as needed. build() runs once, before the loop,
// so a band that moves on keeps its content and its handler does not run again. The footer and
// headers of that break are built with the pipeline already at this band's row.
void ReportGenerator::placeFlow(BandKind kind)
{
    std::optional<PlacedBand> band = build(kind);
    while (band) {
        // With bottom_ at 287, a 10 mm footer and y_ at 250 the room is 27 mm: a band of 27 mm
        // fits, one of 30 mm does not.
        const double room = bottom_ - footerHeight() - y_;
        const double h = band->rect.height();
        if (h <= room + kEpsilon) {
            place(std::move(*band), y_);
            y_ += h;
            pageHasFlow_ = true;
            return;
        }
        if (!pageHasFlow_) {
            // Taller than a whole page: what fits prints here, the rest continues.
            std::optional<PlacedBand> rest = splitBand(*band, std::max(0.0, room));
            place(std::move(*band), y_);
            y_ += std::max(0.0, room);
            pageHasFlow_ = true;
            band = std::move(rest);
            if (!band)
                return;
        }
        // Reached with the whole band when earlier flow took the room, or with the rest of a band
        // that was cut.
        finishPage(false);
        startPage(false);
    }
}

// Expects coordinates relative to the band and adds the left margin and the given top, so a band
// may pass through here only once. It lands on the last page, whose number replaces the page mark.
void ReportGenerator::place(PlacedBand band, double top)
{
    translate(band, left_, top);
    replaceInItems(band.items, kPageNumberMark, QString::number(doc_.pageCount()));
    doc_.pages.back().bands.push_back(std::move(band));
}

// In these masks mm is the month and nn the minutes. Page values are returned as marks: place()
// fills in the number and run() the count, so PageNOfM on page 3 of 5 ends as "3 de 5".
QString ReportGenerator::systemText(const ReportSystemField& e) const
{
    auto dateText = [&](const char* defaultMask) {
        return dbtext::formatDateTime(e.displayFormat.isEmpty() ? QString::fromLatin1(defaultMask)
                                                        : e.displayFormat,
                              printed_, locale_);
    };
    QString value;
    switch (e.data) {
    case SystemData::Date: value = dateText("dd/mm/yyyy"); break;
    case SystemData::Time: value = dateText("hh:nn:ss"); break;
    case SystemData::DateTime: value = dateText("dd/mm/yyyy hh:nn:ss"); break;
    case SystemData::PageNumber: value = kPageNumberMark; break;
    case SystemData::PageCount: value = kPageCountMark; break;
    case SystemData::PageNOfM:
        value = QString(kPageNumberMark) + QStringLiteral(" de ") + kPageCountMark;
        break;
    }
    return e.caption + value;
}

void ReportGenerator::addTextItem(PlacedBand& band, const ReportTextElement& e,
                                  const QString& text)
{
    const double f = toMm(1.0, report_.unit);
    PlacedItem item;
    item.elementName = e.name;
    item.font = e.font;
    item.alignment = e.alignment;
    item.background = e.background;
    item.lineHeightMm = lineHeightMm(e.font);
    // A design height below one line of the font, zero included, is raised to one line.
    QRectF r(e.left * f, e.top * f, e.width * f, std::max(e.height * f, item.lineHeightMm));
    if (e.alignToBand) {
        // setLeft keeps the right edge and so changes the width; setWidth has to follow it.
        r.setLeft(0);
        r.setWidth(width_);
    } else if (e.autoSize || r.width() <= 0) {
        QString measured = text;
        // Four digits stand in for each mark while measuring, because the real numbers are not
        // known yet and the box is not resized later.
        measured.replace(kPageNumberMark, QStringLiteral("9999"));
        measured.replace(kPageCountMark, QStringLiteral("9999"));
        const double w = (e.wordWrap ? r.width() : textWidthMm(e.font, measured)) + 0.1;
        // The aligned edge stays put: a right-aligned box from 50 to 70 mm with 30 mm of text gets
        // w = 30.1 and starts at 39.9. Centred, it keeps its middle at 60 and starts at 44.95.
        if (e.alignment == Alignment::Right && r.width() > 0)
            r.setLeft(r.right() - w);
        else if (e.alignment == Alignment::Center)
            r.moveLeft(r.center().x() - w / 2);
        r.setWidth(w);
    }
    if (e.wordWrap) {
        item.lines = wrapText(text, e.font, r.width());
        r.setHeight(std::max(r.height(), item.lines.size() * item.lineHeightMm));
    } else {
        QString single = text;
        // A CR LF pair becomes one space, so text with breaks still prints as a single line.
        single.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        item.lines = QStringList{single};
        if (e.shrinkToFit && !e.autoSize && r.width() > 0) {
            // Widths scale with the size (unhinted fonts); a hair less keeps
            // device rounding inside the box.
            const double needed = textWidthMm(item.font, single);
            // A 10 pt text 50 mm wide in a 40 mm box gets 10 * 0.8 * 0.99 = 7.92 pt. The line
            // height stays that of the design size.
            if (needed > r.width())
                item.font.pointSize *= r.width() / needed * 0.99;
        }
    }
    item.rect = r;
    band.items.push_back(std::move(item));
}

// Resolves a band at the pipeline's current row, or gives nothing when it is absent, disabled or
// refused by its handler. The handler runs before the height and the elements are read, so what it
// changes shows in this very band.
std::optional<PlacedBand> ReportGenerator::build(BandKind kind)
{
    ReportBand* b = report_.band(kind);
    if (!b || !b->enabled)
        return std::nullopt;
    bool printBand = true;
    if (b->BeforePrint)
        b->BeforePrint(printBand);
    if (!printBand)
        return std::nullopt;

    const double f = toMm(1.0, report_.unit);
    PlacedBand band;
    band.kind = kind;
    band.bandName = b->name;
    band.background = b->background;
    double height = b->height * f;

    auto fieldValue = [this](const QString& fieldName) {
        // Fixed text works without a pipeline; only an element that names a field ends up here.
        if (!report_.pipeline)
            throw ReportError(QStringLiteral("The report has no data for the field ") + fieldName);
        return report_.pipeline->value(fieldName);
    };

    // Items keep the order of the elements, which is also the order of painting, so a later
    // element covers an earlier one.
    for (const auto& element : b->elements()) {
        if (!element->enabled)
            continue;
        const ReportElement& e = *element;
        const QRectF rect(e.left * f, e.top * f, e.width * f, e.height * f);
        if (auto* memo = dynamic_cast<const ReportMemo*>(&e)) {
            PlacedItem item;
            item.elementName = e.name;
            item.font = memo->font;
            item.alignment = memo->alignment;
            item.background = memo->background;
            item.lineHeightMm = lineHeightMm(memo->font);
            const QString text = memo->fieldName.isEmpty()
                                     ? memo->text
                                     : dbtext::formatValue(fieldValue(memo->fieldName), {}, locale_);
            item.lines = wrapText(text, memo->font, rect.width());
            item.rect = rect;
            if (memo->stretch) {
                // Four lines of 4 mm in a 10 mm box at 5 mm make the box 16 mm high, and the band
                // must reach at least 21 mm.
                item.rect.setHeight(std::max(rect.height(),
                                             item.lines.size() * item.lineHeightMm));
                height = std::max(height, item.rect.bottom());
            }
            band.items.push_back(std::move(item));
        } else if (auto* label = dynamic_cast<const ReportLabel*>(&e)) {
            addTextItem(band, *label, label->caption);
            if (label->wordWrap) height = std::max(height, band.items.back().rect.bottom());
        } else if (auto* field = dynamic_cast<const ReportDataField*>(&e)) {
            const QString text = dbtext::formatValue(fieldValue(field->fieldName), field->displayFormat, locale_);
            addTextItem(band, *field, field->onGetText ? field->onGetText(text) : text);
            // A wrapped value takes the lines it needs: the band grows with it.
            if (field->wordWrap) height = std::max(height, band.items.back().rect.bottom());
        } else if (auto* sys = dynamic_cast<const ReportSystemField*>(&e)) {
            addTextItem(band, *sys, systemText(*sys));
        } else if (auto* image = dynamic_cast<const ReportImage*>(&e)) {
            PlacedItem item;
            item.kind = PlacedItem::Kind::Image;
            item.elementName = e.name;
            item.rect = rect;
            item.image = image->image;
            item.stretch = image->stretch;
            item.keepAspectRatio = image->keepAspectRatio;
            item.center = image->center;
            band.items.push_back(std::move(item));
        } else if (auto* line = dynamic_cast<const ReportLine*>(&e)) {
            PlacedItem item;
            item.kind = PlacedItem::Kind::Line;
            item.elementName = e.name;
            item.pen = line->color;
            item.penWidthPt = line->weightPt;
            QRectF r = rect;
            if (line->fullWidth) {
                r.setLeft(0);
                r.setWidth(width_);
            }
            // Half the pen's thickness moves the line inward, so that its outer edge lies on the
            // box edge: a 0.75 pt line is about 0.26 mm thick and is drawn 0.13 mm inside.
            const double half = line->weightPt * kMmPerPoint / 2;
            if (line->orientation == LineOrientation::Horizontal) {
                const double y = line->position == LinePosition::Start ? r.top() + half
                               : line->position == LinePosition::End   ? r.bottom() - half
                                                                       : r.center().y();
                item.line = QLineF(r.left(), y, r.right(), y);
            } else {
                const double x = line->position == LinePosition::Start ? r.left() + half
                               : line->position == LinePosition::End   ? r.right() - half
                                                                       : r.center().x();
                item.line = QLineF(x, r.top(), x, r.bottom());
            }
            item.rect = r;
            band.items.push_back(std::move(item));
        } else if (auto* qr = dynamic_cast<const ReportQrCode*>(&e)) {
            if (qr->text.isEmpty())
                continue;
            // The code is square, so the shorter side sets the module size. In a 40 by 30 mm box a
            // code with a side of 30 mm is placed 5 mm from the left.
            const double box = std::min(rect.width(), rect.height());
            const double module = box / qrCodeModules(qr->text, qr->correction);
            double side = 0;
            PlacedItem item;
            item.kind = PlacedItem::Kind::Path;
            item.elementName = e.name;
            item.path = qrCodePath(qr->text, qr->correction, module, &side);
            item.rect = QRectF(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2,
                               side, side);
            item.fill = qr->color;
            band.items.push_back(std::move(item));
        } else if (auto* shape = dynamic_cast<const ReportShape*>(&e)) {
            PlacedItem item;
            item.kind = PlacedItem::Kind::Rect;
            item.elementName = e.name;
            item.rect = rect;
            item.fill = shape->fill;
            item.pen = shape->pen;
            item.penWidthPt = shape->penWidthPt;
            band.items.push_back(std::move(item));
        }
    }
    // Set last, since memos and wrapped text may have raised the height. The origin stays 0,0
    // until place() moves the band.
    band.rect = QRectF(0, 0, width_, height);
    return band;
}

} // namespace vorel::report
