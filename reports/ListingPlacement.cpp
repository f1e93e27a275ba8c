/*
 * Decides column positions one call at a time, in print order, since each answer depends on the
 * columns kept so far.
 */
#include "ListingPlacement.h"

ListingPlacement::ListingPlacement(double portraitWidth, double landscapeWidth)
    : portraitWidth_(portraitWidth), landscapeWidth_(landscapeWidth)
{
}

ListingPlacement::Decision ListingPlacement::place(double width)
{
    Decision d;
    d.left = anyKept_ ? rightmost_ + kSpacing : kFirstLeft;
    const double right = d.left + width;
    if (right > bandWidth() && !landscape_) {
        landscape_ = true;
        d.turnsLandscape = true;
    }
    // Tested again because the turn above changes what bandWidth() returns.
    d.kept = right <= bandWidth();
    if (d.kept) {
        rightmost_ = right;
        anyKept_ = true;
    }
    return d;
}
