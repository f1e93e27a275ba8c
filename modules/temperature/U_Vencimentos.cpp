/*
 * Shows the due dates of one company's vehicle checks in a grid, with a count per state above it.
 * The constructor joins query, data source and grid and registers the texts in three languages.
 * Data then flows through Atualiza(), which hands the company and the day window to the query,
 * opens it, has contaSituacoes() tally the rows and writes the count labels. A change in the day
 * box runs Atualiza() again. Listagem() prints the grid under a summary made from those same
 * labels, so they must be filled first.
 */
#include "U_Vencimentos.h"
#include "FrotaSql.h"
#include "JanelaFrota.h"
#include "TextosDoBanco.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/CxGrid.h"
#include "grid/CxGridTableView.h"
#include "lang/Lang.h"
#include "ui/Application.h"
#include "ui/Component.h"
#include "ui/Glyphs.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "reports/U_Listagem5.h"
#include "ui/Panel.h"
#include <QSpinBox>

TF_Vencimentos::TF_Vencimentos(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa)
    : TF_JanelaFrota(owner, codigoEmpresa, nomeEmpresa,
                     {"F_Vencimentos", "Vencimentos de Aferição", QSize(1060, 600), "Consulta os vencimentos de novo",
                      "Imprime os vencimentos", 64, QRect(8, 8, 90, 21), QRect(100, 8, 460, 21)})
{
    lblDias = rotulo("lblDias", "A vencer em até", QRect(580, 8, 120, 21));
    lblDias->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtDias = new QSpinBox(pnlFiltro);
    Own(this, edtDias, "edtDias");
    edtDias->setRange(0, 365);
    // Set before valueChanged is connected further down, so the starting value does not call
    // Atualiza() while the query and the grid are still missing.
    edtDias->setValue(FrotaSql::DiasAvisoPadrao);
    edtDias->setGeometry(706, 8, 60, 22);
    lblDiasSufixo = rotulo("lblDiasSufixo", "dias", QRect(772, 8, 60, 21));

    // Each entry holds the address of a label member, so that the loop can store the new label in
    // it; the captions stay empty until Atualiza() writes them.
    const struct {
        TLabel** rotulo;
        const char* nome;
        QColor cor;
        int esquerda;
    } contagens[] = {{&lblVencidas, "lblVencidas", QColor(200, 0, 0), 8},
                     {&lblReprovadas, "lblReprovadas", QColor(200, 0, 0), 188},
                     {&lblAVencer, "lblAVencer", QColor(150, 110, 0), 368},
                     {&lblEmDia, "lblEmDia", QColor(0, 128, 0), 588},
                     {&lblNuncaAferidos, "lblNuncaAferidos", QColor(90, 90, 90), 768}};
    // lblAVencer is wider because its text also names the day window. The widths fit the left
    // edges with 6 pixels between labels: 8 + 174 = 182 before 188, and 368 + 214 = 582 before
    // 588. A longer text means moving the labels to its right.
    for (const auto& c : contagens) {
        *c.rotulo = rotulo(c.nome, QString(), QRect(c.esquerda, 36, c.rotulo == &lblAVencer ? 214 : 174, 22));
        (*c.rotulo)->setFontColor(c.cor);
        (*c.rotulo)->setBold(true);
    }

    Q_Vencimentos = Own(this, new TQuery(this), "Q_Vencimentos");
    Q_Vencimentos->DatabaseName = "Data_Base";
    Q_Vencimentos->SQL.Assign(FrotaSql::vencimentos());
    DS_Vencimentos = Own(this, new TDataSource(this), "DS_Vencimentos");
    DS_Vencimentos->AutoEdit = false;
    DS_Vencimentos->setDataSet(Q_Vencimentos);

    imgList = new TImageList(this, "imgList", 16, 16);
    // The order fixes the image numbers used by the SITUACAO column: 0 is red, 1 yellow, 2 green.
    for (const char* figura : {"warning-red", "warning-yellow", "check-green"}) imgList->Add(drawGlyph(figura));

    montaGrade();
    grdVencimentos = new TcxGridDBTableView(this, "grdVencimentos", cxGrid1);
    cxGrid1Level1->setGridView(grdVencimentos);
    using JanelaFrota::coluna;
    // Overdue, failed and never checked share the red image; the text column beside it tells them
    // apart. A new state in FrotaSql needs an entry here, and a case in contaSituacoes() if it is
    // to have its own count.
    coluna(this, grdVencimentos, "SITUACAO", "..", 28)->setImages(imgList, {{FrotaSql::Vencida, 0}, {FrotaSql::Reprovada, 0}, {FrotaSql::AVencer, 1}, {FrotaSql::EmDia, 2}, {FrotaSql::NuncaAferido, 0}});
    coluna(this, grdVencimentos, "DESCRICAO_SITUACAO", "Situação", 96);
    coluna(this, grdVencimentos, "DATA_PROXIMA_ACAO", "Vencimento", 84);
    coluna(this, grdVencimentos, "DIAS_RESTANTES", "Dias", 44);
    coluna(this, grdVencimentos, "PLACA", "Placa", 78);
    coluna(this, grdVencimentos, "DESCRICAO_EQUIPAMENTO", "Veículo", 210);
    coluna(this, grdVencimentos, "DATA_CONFERENCIA", "Última Aferição", 96);
    coluna(this, grdVencimentos, "EMPRESA_AFERICAO", "Empresa", 56);
    coluna(this, grdVencimentos, "TEMPERATURA_VEICULO", "Temperatura", 78);
    coluna(this, grdVencimentos, "STATUS", "Resultado", 170);
    // The states and verdicts the statement writes, in the user's language.
    for (const char* campo : {"DESCRICAO_SITUACAO", "STATUS"})
        grdVencimentos->GetColumnByFieldName(campo)->OnGetDisplayText = traduzTextoDoBanco;
    grdVencimentos->setColumnAutoWidth(true);
    grdVencimentos->setDataSource(DS_Vencimentos);

    siLang_F_Vencimentos = Own(this, new TsiLang(this), "siLang_F_Vencimentos");
    TsiLang* lang = siLang_F_Vencimentos;
    // Each set of texts is in the order Portuguese, Spanish, English.
    lang->addProperty("F_Vencimentos", "caption",
                      {"Vencimentos de Aferição", "Vencimientos de Medición", "Measurement Due Dates"});
    traduzComuns(lang, {"Consulta os vencimentos de novo", "Consulta los vencimientos de nuevo", "Query the due dates again"},
                 {"Imprime os vencimentos", "Imprime los vencimientos", "Print the due dates"});
    lang->addProperty("lblDias", "caption", {"A vencer em até", "Vence en hasta", "Due within"});
    lang->addProperty("lblDiasSufixo", "caption", {"dias", "días", "days"});
    // Column captions are keyed by view name plus field name, so the plate column is
    // "grdVencimentosPLACA". The image column has no entry because its caption is just "..".
    const QString g = "grdVencimentos";
    lang->addProperty(g + "DESCRICAO_SITUACAO", "caption", {"Situação", "Situación", "State"});
    lang->addProperty(g + "DATA_PROXIMA_ACAO", "caption", {"Vencimento", "Vencimiento", "Due"});
    lang->addProperty(g + "DIAS_RESTANTES", "caption", {"Dias", "Días", "Days"});
    lang->addProperty(g + "PLACA", "caption", {"Placa", "Matrícula", "Plate"});
    lang->addProperty(g + "DESCRICAO_EQUIPAMENTO", "caption", {"Veículo", "Vehículo", "Vehicle"});
    lang->addProperty(g + "DATA_CONFERENCIA", "caption", {"Última Aferição", "Última Medición", "Last Check"});
    lang->addProperty(g + "EMPRESA_AFERICAO", "caption", {"Empresa", "Empresa", "Company"});
    lang->addProperty(g + "TEMPERATURA_VEICULO", "caption", {"Temperatura", "Temperatura", "Temperature"});
    lang->addProperty(g + "STATUS", "caption", {"Resultado", "Resultado", "Result"});
    // The count labels get no caption entry of their own: their text holds a number, so
    // TextoContagem() puts it together from these strings.
    lang->addString("IDS_VENCIDAS", {"Vencidas", "Vencidas", "Overdue"});
    lang->addString("IDS_REPROVADAS", {"Reprovadas", "Rechazadas", "Failed"});
    lang->addString("IDS_A_VENCER", {"A vencer", "Por vencer", "Due soon"});
    lang->addString("IDS_EM_DIA", {"Em dia", "Al día", "Valid"});
    lang->addString("IDS_NUNCA_AFERIDOS", {"Nunca aferidos", "Nunca medidos", "Never checked"});
    lang->addString("IDS_DIAS", {"dias", "días", "days"});

    // Connected only now that all Atualiza() touches exists. The spin box also reports values
    // while the user types, so entering 30 can query for 3 first and then for 30.
    connect(edtDias, &QSpinBox::valueChanged, this, [this] { Application()->dispatch(edtDias, [this] { Atualiza(); }); });
    // Comes last, so that a create handler finds the window complete.
    runCreateHandler();
}

// Called from this destructor's body, while the members of this class still exist for the handler.
TF_Vencimentos::~TF_Vencimentos() { runDestroyHandler(); }

QString TF_Vencimentos::TextoContagem(const char* id, int quantidade) const
{
    return siLang_F_Vencimentos->GetTextOrDefault(id) + ": " + QString::number(quantidade);
}

void TF_Vencimentos::Atualiza()
{
    // The day window is read from the box on each call. Open() returns at once on a dataset that
    // is already open, so a fresh read needs the query closed by this point.
    FrotaSql::preparaVencimentos(*Q_Vencimentos, CodigoEmpresa, edtDias->value());
    Q_Vencimentos->Open();
    Contagem = contaSituacoes(*Q_Vencimentos);
    lblVencidas->setCaption(TextoContagem("IDS_VENCIDAS", Contagem.vencidas));
    lblReprovadas->setCaption(TextoContagem("IDS_REPROVADAS", Contagem.reprovadas));
    // With 4 vehicles and a window of 30 days this reads "A vencer: 4 (30 dias)" in Portuguese.
    lblAVencer->setCaption(TextoContagem("IDS_A_VENCER", Contagem.aVencer) + " (" + QString::number(edtDias->value())
                           + " " + siLang_F_Vencimentos->GetTextOrDefault("IDS_DIAS") + ")");
    lblEmDia->setCaption(TextoContagem("IDS_EM_DIA", Contagem.emDia));
    lblNuncaAferidos->setCaption(TextoContagem("IDS_NUNCA_AFERIDOS", Contagem.nuncaAferidos));
}

// Reads the labels rather than Contagem, so the printed summary has the same words, language and
// day window as the screen.
QString TF_Vencimentos::resumo() const
{
    return lblNomeEmpresa->Caption() + "    " + lblVencidas->Caption() + "    " + lblReprovadas->Caption() + "    "
           + lblAVencer->Caption() + "    "
           + lblEmDia->Caption() + "    " + lblNuncaAferidos->Caption();
}

// The window's own caption serves as the title, and the caller owns the listing returned.
std::unique_ptr<TF_Listagem5> TF_Vencimentos::Listagem() const
{
    return JanelaFrota::listagemDaGrade(grdVencimentos, Caption(), resumo());
}
