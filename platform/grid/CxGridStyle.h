#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <optional>

// One style: colours and font, each optional.
struct TcxStyle {
    std::optional<QColor> Color, TextColor;
    std::optional<QFont> Font;
};

// A table view's style sheet ("Windows Standard" and the like): cells,
// alternating rows, headers, bands, selection, footer.
class TcxGridTableViewStyleSheet : public QObject {
    Q_OBJECT
public:
    TcxGridTableViewStyleSheet(QObject* owner, const QString& name);
    QString Caption;
    TcxStyle Content, ContentEven, ContentOdd, Header, BandHeader, Selection, Footer;
};
