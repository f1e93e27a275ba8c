#pragma once

// Where the next column of a generated listing goes. Widths are screen pixels of the
// printable width (718 portrait, 1046.8 landscape for A4 with 10 mm margins).
//
// Each column is placed 10 px to the right of the last one kept (at 1 when none is
// kept). A column that overflows a portrait page turns the page to landscape, once;
// a column that still overflows is left out and the next one takes its place.
class ListingPlacement {
public:
    ListingPlacement(double portraitWidth, double landscapeWidth);

    struct Decision {
        double left = 0;
        bool kept = false;
        bool turnsLandscape = false;  // this column turned the page
    };

    Decision place(double width);

    bool landscape() const { return landscape_; }
    double bandWidth() const { return landscape_ ? landscapeWidth_ : portraitWidth_; }
    // Right edge of the last column kept; 0 while none is.
    double rightmostEdge() const { return rightmost_; }

    static constexpr double kSpacing = 10;
    static constexpr double kFirstLeft = 1;
    // How far the footer's date and page items move when the page turns.
    static constexpr double kFooterShift = 328;

private:
    double portraitWidth_, landscapeWidth_;
    bool landscape_ = false;
    double rightmost_ = 0;
    bool anyKept_ = false;
};
