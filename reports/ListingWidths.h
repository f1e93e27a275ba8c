#pragma once
#include "ListingColumns.h"
#include <vector>

class TDataSet;

// How wide each column of a generated listing prints. A column is as wide as its
// title or its widest value, whichever is wider, so nothing is cut while the page
// has room (the page turns to landscape when portrait is too narrow). When even
// landscape is too narrow, the numbers keep their widths and the text columns share
// what is left in proportion to their needs, never narrower than their titles;
// those columns wrap their values over more lines instead of cutting them.
struct ListingWidth {
    double natural = 0;  // title or widest value, in the listing's pixels
    double minimum = 0;  // the title's
    bool numeric = false;
};

struct ListingFit {
    std::vector<double> widths;
    std::vector<bool> wrap;
};

ListingFit fitListingWidths(const std::vector<ListingWidth>& columns, double landscapeWidth, double spacing);

// The columns' widths from the rows of `data` (every row, as the listing prints
// them), fitted as above. Text left, numbers right.
void sizeListingColumns(std::vector<ListingColumn>& columns, TDataSet* data, double landscapeWidth, double spacing);
