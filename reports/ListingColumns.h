#pragma once
#include "db/Field.h"
#include <QString>
#include <functional>
#include <vector>

class TDataSet;
class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

// One grid column as a generated listing prints it.
struct ListingColumn {
    QString caption;
    QString fieldName;
    int width = 0;
    bool numeric = false;     // right-aligned
    bool wrap = false;        // narrower than its widest value: the value takes more lines
    bool hasField = true;     // false: the title prints over an empty column
    QString displayFormat;    // the field's own, so the listing reads like the grid
    std::function<QString(const QString&)> displayText;  // the grid column's, when it shows another text
};

// The grid's columns with the numeric rule of each kind of grid. The data grid and
// the table view give every column, hidden ones too; the banded view only visible ones.
std::vector<ListingColumn> listingColumns(const TDBGrid& grid);
std::vector<ListingColumn> listingColumns(const TcxGridDBTableView& view);
std::vector<ListingColumn> listingColumns(const TcxGridDBBandedTableView& view);

// The data set behind the grid; null without a data source or data set.
TDataSet* listingDataSet(const TDBGrid& grid);
TDataSet* listingDataSet(const TcxGridDBTableView& view);

// Which field types count as numbers, printed right-aligned: integers and
// decimals, in every kind of grid; text and dates print left-aligned. A column
// without a field is never numeric.
bool isGridNumeric(const TField* field);
bool isCxGridNumeric(const TField* field);
