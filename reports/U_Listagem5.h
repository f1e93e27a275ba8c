#pragma once
#include "ListingColumns.h"
#include "ListingPlacement.h"
#include "U_Relatorio_Default5.h"
#include "report/DataSetPipeline.h"
#include <vector>

class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

// The listing of what a grid shows, built at run time from its columns: one bold title
// per column in the silver column header, one data field per column in the detail
// band, placed 10 pixels apart with the widths the columns have on screen.
class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    ~TF_Listagem5() override;

    vorel::report::ReportBand* ColumnHeaderBand1;
    vorel::report::ReportBand* DetailBand1;
    vorel::report::ReportLine* QRBand4Frame;  // the footer's top edge

    // Meant to run once per listing: a second call adds a second set of columns.
    void CriaRelatorio(TDBGrid* Grid);
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);

    // The rows the detail band prints: the grid's data set, or any other pipeline.
    TDataSet* DataSet() const { return dataSetPipeline_.dataSet(); }
    void setDataSet(TDataSet* dataSet);
    void setPipeline(vorel::report::ReportPipeline* pipeline) { QuickRep.pipeline = pipeline; }

    // Adds one column by the placement rule; false when it fits no page and is left out.
    bool AddColumn(const ListingColumn& column);
    // The columns as wide as their widest values in the data set (ListingWidths.h).
    std::vector<ListingColumn> sized(std::vector<ListingColumn> columns) const;

    // Generates the pages over the data set (see generateOverDataSet).
    vorel::report::ReportDocument generate();

private:
    ListingPlacement placement_;
    vorel::report::DataSetPipeline dataSetPipeline_{nullptr};
};
