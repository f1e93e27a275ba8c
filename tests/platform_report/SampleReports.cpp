/*
 * Builds two reports and the in-memory rows that feed them: a listing laid out in pixels and a
 * certificate laid out in millimetres. The row functions hand a pipeline to the caller, and the
 * build functions put its address into the report, so the rows have to stay alive until the report
 * has been generated. Data fields are tied to the rows by column name, so a name changed in a row
 * function must change in the matching build function too. Both layouts draw the same logo.
 */
#include "SampleReports.h"
#include <QPainter>

namespace vorel::report::sample {

// Text drawing needs Qt's font system, so the application object has to exist before this runs.
QImage sampleLogo()
{
    // A new QImage holds uninitialised pixels, so it is filled before the painter starts; this
    // format has no alpha, so what is not drawn on stays white.
    QImage logo(320, 94, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 70, 140));
    // The disc is filled by the brush without an outline. Text is drawn with the pen, so a pen has
    // to be set again before the first drawText.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 7, 80, 80));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(46);
    f.setBold(true);
    p.setFont(f);
    // The same rectangle as the ellipse, which centres the letter in the disc.
    p.drawText(QRectF(4, 7, 80, 80), Qt::AlignCenter, QStringLiteral("V"));
    p.setPen(QColor(0, 70, 140));
    p.drawText(QRectF(96, 10, 190, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VOREL"));
    f.setPixelSize(17);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(98, 56, 220, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Transportes Frigorificados"));
    return logo;
}

// Values depend on the row index alone, so a given count gives the same rows on each run. A count
// of zero gives the columns without rows.
std::unique_ptr<MemoryPipeline> measurementRows(int count)
{
    static const char* drivers[] = {"João Carlos da Silva", "Maria Aparecida Souza",
                                    "Antônio Pereira Lima", "Francisco de Assis Nogueira",
                                    "Paulo Roberto Gonçalves"};
    static const char* status[] = {"Aprovado", "Reprovado", "Aprovado MI"};
    auto rows = std::make_unique<MemoryPipeline>(QStringList{
        "id_equipamento_ctl_temperatura", "data_conferencia", "placa", "p_nome_motorista",
        "temperatura_veiculo", "status_resfriado"});
    // Four rows in a row share a date, while the other values repeat with different periods. Row
    // index 5 gets id 1005, the second day, plate ABC5D15, the first driver, -20 + 5 * 0.75 =
    // -16.25 and the third status. Temperatures run from -20.0 to 7.0, so both signs appear, and
    // the plate's last number stays at two digits (10 to 98).
    for (int i = 0; i < count; ++i)
        rows->addRow({1000 + i, QDate(2024, 1, 1).addDays(i / 4),
                      QStringLiteral("ABC%1D%2").arg(i % 10).arg(10 + i % 89),
                      QString::fromUtf8(drivers[i % 5]), -20.0 + (i % 37) * 0.75,
                      QString::fromUtf8(status[i % 3])});
    return rows;
}

// Adds the bands to the report passed in and generates nothing itself; the caller does that
// afterwards, while the rows still exist.
void buildListing(Report& report, ReportPipeline& rows, const QString& title)
{
    report.title = QStringLiteral("Visualização");
    // Band heights, positions and widths below are in this unit; font sizes and the line weight
    // stay in points.
    report.unit = ReportUnit::ScreenPixels;
    report.pipeline = &rows;

    ReportBand& header = report.addBand(BandKind::PageHeader, "QRBand2", 66);
    auto& logo = header.add<ReportImage>("QRImage1");
    logo.left = 4, logo.top = 2, logo.width = 145, logo.height = 61;
    logo.image = sampleLogo();
    auto& caption = header.add<ReportLabel>("QRLabel1");
    caption.caption = title;
    // 561 + 157 = 718, so the right edge of the title falls on the right edge of the listing.
    caption.left = 561, caption.top = 40, caption.width = 157, caption.height = 23;
    caption.alignment = Alignment::Right;
    caption.alignToBand = true;
    caption.font.pointSize = 14;

    ReportBand& columns = report.addBand(BandKind::ColumnHeader, "ColumnHeaderBand1", 20);
    columns.background = QColor(192, 192, 192);
    ReportBand& detail = report.addBand(BandKind::Detail, "DetailBand1", 17);
    detail.background = Qt::white;
    // One entry drives both the title in the column header and the field in the detail band, so
    // the two cannot drift apart in position, width or alignment.
    struct Column {
        const char* caption;
        const char* field;
        double width;
        bool numeric;
        const char* format;
    } cols[] = {
        {"Código", "id_equipamento_ctl_temperatura", 60, true, ""},
        {"Data", "data_conferencia", 80, false, ""},
        {"Placa", "placa", 80, false, ""},
        {"Motorista", "p_nome_motorista", 210, false, ""},
        {"Temperatura", "temperatura_veiculo", 100, true, "0.0 Cº"},
        {"Situação", "status_resfriado", 118, false, ""},
    };
    for (const Column& c : cols) {
        // Measured before the new label is added, so it sees the columns placed so far. With an
        // edge taken as left plus width, the columns start at 1, 71, 161, 251, 471 and 581, and
        // the last ends at 699, inside the 718 available. A wider column pushes the later ones to
        // the right.
        const double left = columns.elements().empty() ? 1 : columns.rightmostEdge() + 10;
        // The size is read before the label is added, so the titles are named QRLabel100 to
        // QRLabel105; the fields below add one and run from QRDBText1 to QRDBText6.
        auto& label = columns.add<ReportLabel>(QStringLiteral("QRLabel%1").arg(100 + columns.elements().size()));
        label.caption = QString::fromUtf8(c.caption);
        label.left = left, label.top = 3, label.width = c.width;
        label.font.bold = true;
        label.font.pointSize = 9.75;
        label.alignment = c.numeric ? Alignment::Right : Alignment::Left;
        auto& field = detail.add<ReportDataField>(QStringLiteral("QRDBText%1").arg(detail.elements().size() + 1));
        field.fieldName = QString::fromUtf8(c.field);
        field.displayFormat = QString::fromUtf8(c.format);
        field.left = left, field.top = 2, field.width = c.width;
        field.font.pointSize = 9.75;
        // Numbers line up on the right, and their title follows them.
        field.alignment = label.alignment;
    }

    ReportBand& footer = report.addBand(BandKind::PageFooter, "QRBand4", 33);
    auto& rule = footer.add<ReportLine>("FooterLine");
    rule.fullWidth = true;
    rule.weightPt = 1;
    // Returns the new label so that a caller can set one more property on it. Texts go through
    // fromUtf8 because they hold accented letters; the element names are plain ASCII.
    auto addLabel = [&](const char* name, const char* text, double left) -> ReportLabel& {
        auto& l = footer.add<ReportLabel>(QString::fromLatin1(name));
        l.caption = QString::fromUtf8(text);
        l.left = left, l.top = 8;
        l.autoSize = true;
        return l;
    };
    addLabel("QRLabel4", " VOREL - Sistemas Corporativos", 0).alignToBand = true;
    addLabel("QRLabel5", "Emissão:", 393);
    auto& issued = footer.add<ReportSystemField>("QRSysData1");
    issued.data = SystemData::DateTime;
    issued.left = 451, issued.top = 8;
    issued.autoSize = true;
    addLabel("QRLabel6", "Página:", 624);
    auto& page = footer.add<ReportSystemField>("QRSysData2");
    page.data = SystemData::PageNumber;
    page.left = 672, page.top = 8;
    page.alignment = Alignment::Right;
    page.alignToBand = true;
}

std::unique_ptr<MemoryPipeline> certificateRow()
{
    auto row = std::make_unique<MemoryPipeline>(QStringList{
        "DATA_CONFERENCIA", "DESCRICAO_EQUIPAMENTO", "P_RAZAO_TRANSPORTADORA", "P_NOME_MOTORISTA",
        "ODOMETRO_HORIMETRO", "MARCA_EQUIPAMENTO_FRIO", "HORA_FINALIZACAO", "TEMPERATURA_VEICULO",
        "TEMPERATURA_TERMOMETRO", "STATUS_RESFRIADO", "DESCRICAO_TEMP_RESFRIADO",
        "STATUS_CONGELADO_MI", "DESCRICAO_TEMP_CONGELADO_MI", "STATUS_CONGELADO_ME",
        "DESCRICAO_TEMP_CONGELADO_ME", "DATA_PROXIMA_ACAO", "OBSERVACAO"});
    row->addRow({QDate(2024, 3, 7), "ABC1D23 - Baú frigorífico 8 m", "Transportes Serra Gaúcha Ltda",
                 "João Carlos da Silva", 184523, "Thermo King",
                 QDateTime(QDate(2024, 3, 7), QTime(14, 35, 0)), 3.0, -0.5, "APROVADO",
                 "Faixa esperada: 0,0 a 7,0 Cº", "REPROVADO",
                 "Faixa esperada: -18,0 a -12,0 Cº (fora em 15,0 Cº)", "REPROVADO",
                 "Faixa esperada: -25,0 a -18,0 Cº (fora em 21,0 Cº)", QDate(2024, 4, 6),
                 "Vedação da porta traseira substituída na última manutenção.\n\n"
                 "Termômetro de referência calibrado em 02/2024. Equipamento liberado para "
                 "carga resfriada; para carga congelada é necessária nova aferição após o "
                 "reparo do compressor."});
    return row;
}

// Places the whole certificate except the remark in the page header band, at fixed positions; the
// detail band holds just the memo.
void buildCertificate(Report& report, ReportPipeline& row)
{
    report.title = QStringLiteral("Report");
    // 6.35 mm is a quarter of an inch.
    report.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    report.pipeline = &row;
    ReportBand& header = report.addBand(BandKind::PageHeader, "ppHeaderBand1", 107.7);

    auto& logo = header.add<ReportImage>("ppLogoEmpresa");
    logo.left = 0, logo.top = 1.1, logo.width = 40.7, logo.height = 16.4;
    logo.image = sampleLogo();
    auto& title = header.add<ReportLabel>("ppLabel1");
    title.caption = QStringLiteral("Aferição Temperatura Veicular");
    title.left = 119.1, title.top = 12.4, title.width = 74.6;
    title.font.pointSize = 12, title.font.bold = true;
    title.alignment = Alignment::Right;
    auto& rule = header.add<ReportLine>("ppLine1");
    rule.left = 0, rule.top = 18.3, rule.width = 197.4, rule.height = 1;

    // Shared by the three helpers below, so an element's number follows from the order of the
    // calls: the first pair makes ppLabel10 and ppDBText11. A call inserted in the middle renames
    // the elements after it, which matters to code that looks them up by name.
    int n = 10;
    // Adds a caption and its value on one line. The caption is right-aligned and ends at 57.7, the
    // value starts at 59.0, so the two meet at a gap of 1.3 mm whatever the length of the caption.
    auto pair = [&](double top, const char* caption, const char* field, const char* format = "",
                    double width = 120.4) -> ReportDataField& {
        auto& l = header.add<ReportLabel>(QStringLiteral("ppLabel%1").arg(n++));
        l.caption = QString::fromUtf8(caption);
        l.left = 0, l.top = top, l.width = 57.7;
        l.alignment = Alignment::Right;
        l.font.pointSize = 9, l.font.bold = true;
        auto& v = header.add<ReportDataField>(QStringLiteral("ppDBText%1").arg(n++));
        v.fieldName = QString::fromLatin1(field);
        v.displayFormat = QString::fromUtf8(format);
        v.left = 59.0, v.top = top, v.width = width;
        v.font.pointSize = 9;
        return v;
    };
    // Adds a grey section heading. The shape goes in before its label, so that where elements are
    // painted in the order they were added the text ends up on top of the fill.
    auto bar = [&](double top, double left, const char* caption) {
        auto& s = header.add<ReportShape>(QStringLiteral("ppShape%1").arg(n++));
        s.left = left, s.top = top, s.width = 188.6, s.height = 5.6;
        s.fill = QColor(195, 195, 195);
        auto& l = header.add<ReportLabel>(QStringLiteral("ppLabel%1").arg(n++));
        l.caption = QString::fromUtf8(caption);
        l.left = left, l.top = top + 0.9, l.width = 188.6;
        l.alignment = Alignment::Center;
        l.font.pointSize = 9, l.font.bold = true;
    };
    // A pair with a third column for the explanation. The status is narrowed to 29.6, so it ends
    // at 88.6 and leaves room for the text at 99.7; the default width of 120.4 would run
    // underneath it.
    auto range = [&](double top, const char* caption, const char* status, const char* text) {
        pair(top, caption, status, "", 29.6);
        auto& d = header.add<ReportDataField>(QStringLiteral("ppDBText%1").arg(n++));
        d.fieldName = QString::fromLatin1(text);
        d.left = 99.7, d.top = top, d.width = 79.6;
        d.font.pointSize = 9, d.font.italic = true;
        d.font.color = QColor(173, 173, 173);
    };
    pair(20.9, "Data:", "DATA_CONFERENCIA");
    pair(25.1, "Veículo:", "DESCRICAO_EQUIPAMENTO");
    pair(29.4, "Transportadora:", "P_RAZAO_TRANSPORTADORA");
    pair(33.6, "Motorista:", "P_NOME_MOTORISTA");
    pair(37.8, "Horímetro:", "ODOMETRO_HORIMETRO");
    pair(42.1, "Marca Equipamento:", "MARCA_EQUIPAMENTO_FRIO");
    bar(48.7, 5.0, "Aferição");
    pair(56.6, "Horário de Finalização:", "HORA_FINALIZACAO");
    pair(60.9, "Temperatura Final do Veículo:", "TEMPERATURA_VEICULO", "0.0 Cº");
    pair(65.1, "Temperatura Final do Termômetro:", "TEMPERATURA_TERMOMETRO", "0.0 Cº");
    bar(73.0, 5.0, "Laudo Final");
    range(81.0, "Resfriado Mercado Interno:", "STATUS_RESFRIADO", "DESCRICAO_TEMP_RESFRIADO");
    range(85.2, "Congelado Mercado Interno", "STATUS_CONGELADO_MI", "DESCRICAO_TEMP_CONGELADO_MI");
    range(89.4, "Congelado Mercado Externo:", "STATUS_CONGELADO_ME", "DESCRICAO_TEMP_CONGELADO_ME");
    pair(96.0, "Validade:", "DATA_PROXIMA_ACAO", "", 29.6);
    // 102.1 + 5.6 = 107.7, exactly the height of the header band, so this heading closes the
    // header and sits directly above the remark. Its left edge and width match the memo's; moving
    // it down means making the band higher.
    bar(102.1, 6.35, "Observação");

    ReportBand& detail = report.addBand(BandKind::Detail, "ppDetailBand1", 17.7);
    auto& memo = detail.add<ReportMemo>("ppDBMemo1");
    memo.fieldName = "OBSERVACAO";
    // 0.8 + 16.4 = 17.2, which leaves 0.5 mm below the memo in the band.
    memo.left = 6.35, memo.top = 0.8, memo.width = 188.6, memo.height = 16.4;
    memo.font.pointSize = 8;

    ReportBand& footer = report.addBand(BandKind::PageFooter, "ppFooterBand1", 4.5);
    auto& line = footer.add<ReportLine>("ppLine2");
    line.fullWidth = true;
    auto small = [&](const char* name, const char* text, double left) -> ReportLabel& {
        auto& l = footer.add<ReportLabel>(QString::fromLatin1(name));
        l.caption = QString::fromUtf8(text);
        l.left = left, l.top = 0.8;
        l.autoSize = true;
        l.font.pointSize = 8;
        return l;
    };
    small("ppLabel40", "TARVOLEN - Software", 0.5);
    small("ppLabel41", "Usuário:", 69.6);
    // The caption is a placeholder. The sample program finds this label by its name and puts the
    // user in before generating, so the name has to stay the same there and here.
    small("pplblNomeUsuario", "NomeUsuario", 80.4);
    small("ppLabel42", "Emissão:", 128.9);
    auto& printed = footer.add<ReportSystemField>("ppSystemVariable1");
    printed.data = SystemData::DateTime;
    printed.left = 141.0, printed.top = 0.8;
    printed.autoSize = true;
    printed.font.pointSize = 8;
    auto& page = footer.add<ReportSystemField>("ppSystemVariable2");
    page.data = SystemData::PageNOfM;
    page.caption = QStringLiteral("Página ");
    // The right edge is 176.3 + 20.4 = 196.7, just inside the 197.4 width of the rule in the
    // header.
    page.left = 186.3 - 10, page.top = 0.8, page.width = 20.4;
    page.alignment = Alignment::Right;
    page.font.pointSize = 8;
}

} // namespace vorel::report::sample
