/*
 * Describes a grid's columns for a printed listing by joining each column's caption and width with
 * its field's type and format. Both kinds of grid go through makeColumn, and the two view
 * overloads differ only in whether hidden columns are left out. Columns keep the grid's order.
 */
#include "ListingColumns.h"
#include "db/DataSource.h"
#include "grid/CxGridBandedTableView.h"
#include "grid/DBGrid.h"

bool isGridNumeric(const TField* field)
{
    // A column may have no field; it then counts as text.
    if (!field) return false;
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftBCD:
        return true;
    default:
        return false;
    }
}

bool isCxGridNumeric(const TField* field) { return isGridNumeric(field); }

namespace {

ListingColumn makeColumn(const QString& caption, const QString& fieldName, int width, const TField* field,
                         bool numeric)
{
    ListingColumn c;
    // An empty caption falls back to the field's label; without a field it stays empty.
    c.caption = caption.isEmpty() && field ? field->DisplayLabel : caption;
    c.fieldName = fieldName;
    c.width = width;
    c.numeric = numeric;
    c.hasField = field != nullptr;
    // Without a field the format stays empty and hasField tells the listing why.
    if (field) c.displayFormat = field->DisplayFormat;
    return c;
}

std::vector<ListingColumn> viewColumns(const TcxGridDBTableView& view, bool visibleOnly)
{
    std::vector<ListingColumn> columns;
    for (int i = 0; i < view.ColumnCount(); ++i) {
        const TcxGridDBColumn* column = view.Columns(i);
        if (visibleOnly && !column->Visible()) continue;
        const TField* field = column->Field();
        columns.push_back(makeColumn(column->Caption(), column->FieldName(), column->Width(), field,
                                     isCxGridNumeric(field)));
        // Only view columns carry this function, and it may be empty, so it must be tested before
        // it is called.
        columns.back().displayText = column->OnGetDisplayText;
    }
    return columns;
}

}  // namespace

std::vector<ListingColumn> listingColumns(const TDBGrid& grid)
{
    std::vector<ListingColumn> columns;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        const TColumn* column = grid.Columns(i);
        const TField* field = column->Field();
        columns.push_back(
            makeColumn(column->Caption(), column->FieldName(), column->Width(), field, isGridNumeric(field)));
    }
    return columns;
}

std::vector<ListingColumn> listingColumns(const TcxGridDBTableView& view) { return viewColumns(view, false); }

// The overload follows the static type: a banded view passed as a TcxGridDBTableView reference
// would list its hidden columns too.
std::vector<ListingColumn> listingColumns(const TcxGridDBBandedTableView& view) { return viewColumns(view, true); }

TDataSet* listingDataSet(const TDBGrid& grid)
{
    // Either link may be absent, so callers must be ready for null.
    return grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
}

TDataSet* listingDataSet(const TcxGridDBTableView& view)
{
    return view.DataSource() ? view.DataSource()->DataSet() : nullptr;
}
