#pragma once
#include "ReportExport.h"
#include "ReportFont.h"
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

namespace vorel::report {

// Printable elements of a band. Geometry is in the report's unit (millimetres or
// screen pixels), relative to the band's top-left corner. Fields are public: a form
// sets them in its design and changes them in its before-print handlers.
class VOREL_REPORT_EXPORT ReportElement {
public:
    virtual ~ReportElement();

    QString name;          // component name, e.g. "QRLabel5", "ppDBText4"
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool enabled = true;   // a disabled element neither prints nor takes space
    int tag = 0;           // free for the form (e.g. "logo loaded once")

protected:
    ReportElement() = default;
};

enum class Alignment { Left, Right, Center };

// What labels, data fields, memos and system fields share.
class VOREL_REPORT_EXPORT ReportTextElement : public ReportElement {
public:
    ReportFont font;
    Alignment alignment = Alignment::Left;
    // The element spans the whole band and aligns its text against the band's edges.
    bool alignToBand = false;
    // Invalid colour: transparent, the band shows through.
    QColor background;
    // On: the width follows the text (anchored by the alignment). Off: the text is
    // clipped to the designed width. A zero height always means one line of the font.
    bool autoSize = false;
    bool wordWrap = false;
    // With autoSize and wordWrap off: a single line wider than the box prints in a
    // font made just small enough to fit it, instead of being clipped.
    bool shrinkToFit = false;
};

class VOREL_REPORT_EXPORT ReportLabel : public ReportTextElement {
public:
    QString caption;
};

// The value of one field of the report's pipeline at the current row.
class VOREL_REPORT_EXPORT ReportDataField : public ReportTextElement {
public:
    QString fieldName;
    // Numbers: a FormatFloat mask ("0.0 Cº", "#,##0.00"); dates and times: a date mask
    // ("dd/mm/yyyy"). Empty: the value as its field shows it (see DisplayFormat.h).
    QString displayFormat;
    // The formatted text as printed may be another (a text the database writes
    // in Portuguese, printed in the user's language).
    std::function<QString(const QString&)> onGetText;
};

// Text wrapped at word boundaries; empty lines are kept. With stretch on, the band
// grows so that every line prints; with it off the text is clipped to the box.
// The text is the field's value when fieldName is set, else `text`.
class VOREL_REPORT_EXPORT ReportMemo : public ReportTextElement {
public:
    ReportMemo() { wordWrap = true; }
    QString fieldName;
    QString text;
    bool stretch = true;
};

class VOREL_REPORT_EXPORT ReportImage : public ReportElement {
public:
    QImage image;          // a null image prints nothing
    bool stretch = true;   // off: natural size at 96 dpi, clipped to the box
    bool keepAspectRatio = true;
    bool center = true;
};

enum class LineOrientation { Horizontal, Vertical };
// Where inside its box a line is drawn.
enum class LinePosition { Start, Middle, End };

class VOREL_REPORT_EXPORT ReportLine : public ReportElement {
public:
    LineOrientation orientation = LineOrientation::Horizontal;
    LinePosition position = LinePosition::Start;   // top (or left) edge of the box
    double weightPt = 0.75;
    QColor color = Qt::black;
    // On: the line runs across the whole band (listing rules), ignoring left/width.
    bool fullWidth = false;
};

// A rectangle, e.g. the grey section bars (RGB 195,195,195, no outline).
class VOREL_REPORT_EXPORT ReportShape : public ReportElement {
public:
    QColor fill = Qt::white;   // invalid: not filled
    QColor pen;                // invalid: no outline
    double penWidthPt = 0.75;
};

enum class QrCorrection { Low, Medium, Quartile, High };

// The QR code of `text`, as large as the box's shorter side allows (quiet zone
// included) and centred in it, drawn as vector squares. An empty text prints
// nothing; a text too long for a QR code is a ReportError when the report runs.
class VOREL_REPORT_EXPORT ReportQrCode : public ReportElement {
public:
    QString text;
    QrCorrection correction = QrCorrection::Medium;
    QColor color = Qt::black;
};

enum class SystemData {
    Date,        // print date, dd/MM/yyyy
    Time,        // print time, hh:mm:ss
    DateTime,    // dd/MM/yyyy hh:mm:ss
    PageNumber,  // "3"
    PageCount,   // "5"
    PageNOfM     // "3 de 5"
};

// Print date/time and page numbers; `caption` is printed before the value.
class VOREL_REPORT_EXPORT ReportSystemField : public ReportTextElement {
public:
    SystemData data = SystemData::PageNumber;
    QString caption;
    // Optional date mask for Date/Time/DateTime ("dd/mm/yyyy hh:nn").
    QString displayFormat;
};

} // namespace vorel::report
