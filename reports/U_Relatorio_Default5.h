#pragma once
#include "report/Report.h"
#include "report/ReportElements.h"
#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

// The suite's default report page: A4 portrait, 10 mm margins, positions in screen
// pixels of the 718-pixel printable width. Header with the company logo, the title and
// a rule; footer with the product line, the print date and time and the page number.
class TF_Relatorio_Default5 : public QObject {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    ~TF_Relatorio_Default5() override;

    vorel::report::Report QuickRep;

    vorel::report::ReportBand* QRBand2;
    vorel::report::ReportLabel* QRLabel1;
    vorel::report::ReportImage* QRImage1;
    vorel::report::ReportLine* QRShape2;
    vorel::report::ReportBand* QRBand4;
    vorel::report::ReportLabel* QRLabel4;
    vorel::report::ReportLabel* QRLabel5;
    vorel::report::ReportSystemField* QRSysData1;
    vorel::report::ReportLabel* QRLabel6;
    vorel::report::ReportSystemField* QRSysData2;
    vorel::report::ReportLine* ShapeRodape;

    // Design handlers: both run the logo step and leave printing on.
    void QuickRepBeforePrint(QObject* Sender, bool& PrintReport);
    void QRBand2BeforePrint(QObject* Sender, bool& PrintBand);

    // Where the logo step gets the company's logo (LogotipoEmpresa by default).
    std::function<std::optional<QImage>()> LoadLogo;

    // The picture the header shows when the company has none.
    static QImage designLogo();

private:
    void LoadLogoOnce();
};
