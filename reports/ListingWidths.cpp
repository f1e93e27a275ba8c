/*
 * Measures every column's title and formatted values in screen pixels, then shares out the
 * landscape width among them. sizeListingColumns does the measuring and hands plain numbers to
 * fitListingWidths, which knows nothing of fonts or data, and copies the result back by index, so
 * both lists keep the same order.
 */
#include "ListingWidths.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "report/ReportUnits.h"
#include "report/TextMeasure.h"
#include <QLocale>
#include <algorithm>
#include <numeric>

using namespace vorel::report;

ListingFit fitListingWidths(const std::vector<ListingWidth>& columns, double landscapeWidth, double spacing)
{
    ListingFit fit;
    fit.widths.resize(columns.size());
    fit.wrap.assign(columns.size(), false);
    // The gaps between columns plus 1 for the left edge where the first column starts, matching
    // ListingPlacement.
    double total = spacing * (columns.empty() ? 0 : double(columns.size() - 1)) + 1;
    for (size_t i = 0; i < columns.size(); ++i) {
        fit.widths[i] = columns[i].natural;
        total += columns[i].natural;
    }
    if (total <= landscapeWidth) return fit;

    // Too wide even for landscape: the text columns give up room, down to their titles.
    double fixed = total, wanted = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].numeric) {
            fixed -= columns[i].natural;
            wanted += columns[i].natural;
        }
    double room = landscapeWidth - fixed;
    std::vector<bool> atMinimum(columns.size(), false);
    // A column whose share falls below its title is pinned there, which shrinks the others'
    // shares, so the pass repeats until none is pinned. With landscape 1000, spacing 10, a number
    // of 100 and texts of 800 (minimum 60) and 400 (minimum 380), room is 879; the second text's
    // share of 293 pins it at 380, leaving 499 for the first.
    for (bool again = true; again && wanted > 0;) {
        again = false;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].numeric || atMinimum[i]) continue;
            if (columns[i].natural * std::max(room, 0.0) / wanted < columns[i].minimum) {
                atMinimum[i] = again = true;
                room -= columns[i].minimum;
                wanted -= columns[i].natural;
            }
        }
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].numeric) continue;
        const double w = atMinimum[i] || wanted <= 0 ? columns[i].minimum : columns[i].natural * std::max(room, 0.0) / wanted;
        fit.wrap[i] = w < columns[i].natural;
        // Rounding down keeps the shared widths from adding up to more than the room.
        fit.widths[i] = std::floor(w);
    }
    return fit;
}

void sizeListingColumns(std::vector<ListingColumn>& columns, TDataSet* data, double landscapeWidth, double spacing)
{
    // The listing's fonts: 9.75 pt, titles bold.
    ReportFont valor;
    valor.family = QStringLiteral("Arial");
    valor.pointSize = 9.75;
    ReportFont titulo = valor;
    titulo.bold = true;
    const QLocale locale;
    auto pixels = [](double mm) { return std::ceil(fromMm(mm, ReportUnit::ScreenPixels)) + 2; };

    std::vector<ListingWidth> medidas;
    for (const ListingColumn& c : columns) {
        ListingWidth m;
        m.numeric = c.numeric;
        m.minimum = pixels(textWidthMm(titulo, c.caption));
        m.natural = m.minimum;
        // Without an open data set or a matching field the column stays as wide as its title.
        TField* field = c.hasField && data && data->Active() ? data->FindField(c.fieldName) : nullptr;
        if (field) {
            for (int row = 0; row < data->RecordCount(); ++row) {
                QString texto = dbtext::formatValue(data->valueAt(row, field->Index()), c.displayFormat, locale);
                if (c.displayText) texto = c.displayText(texto);
                m.natural = std::max(m.natural, pixels(textWidthMm(valor, texto)));
            }
        }
        medidas.push_back(m);
    }
    const ListingFit fit = fitListingWidths(medidas, landscapeWidth, spacing);
    for (size_t i = 0; i < columns.size(); ++i) {
        // The widths are whole numbers by now, so the cast drops nothing.
        columns[i].width = int(fit.widths[i]);
        columns[i].wrap = fit.wrap[i];
    }
}
