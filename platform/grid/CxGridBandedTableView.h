#pragma once
#include "CxGridTableView.h"

struct TcxGridBand {
    QString Caption;
    int Width = 0;  // design width; the columns decide the drawn one
};

class TcxGridDBBandedColumn : public TcxGridDBColumn {
    Q_OBJECT
public:
    TcxGridDBBandedColumn(QObject* owner, const QString& name, TcxGridDBTableView* view, int bandIndex);
    int BandIndex() const { return bandIndex_; }  // Position.BandIndex

private:
    int bandIndex_;
};

// Bands drawn above the column headers, each over its columns.
class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
public:
    TcxGridDBBandedTableView(QObject* owner, const QString& name, QWidget* grid);

    int AddBand(const QString& caption, int width);  // the band's index
    int BandCount() const { return int(bands_.size()); }
    const TcxGridBand& Bands(int index) const { return bands_.at(size_t(index)); }
    // In the header's coordinates, over the band's visible columns; empty
    // when none shows.
    QRect bandRect(int index) const;

private:
    std::vector<TcxGridBand> bands_;
};
