/*
 * Builds the entry form for one temperature measurement and checks what the user enters. The
 * controls are bound to fields of one dataset reached through fonte_, so a typed value, a search
 * result and a looked-up name meet in the current row. Leaving the equipment, driver or carrier
 * edit looks its code up and writes the description beside it; F3 and the search buttons set the
 * code and then run that same exit logic. The vehicle temperature drives three verdicts,
 * recoloured while typing. Refusals go through recusa, which shows the message, moves the focus
 * and aborts, so code after it counts on not being reached.
 */
#include "U_AfericaoTemperaturaVeicularDetalhe.h"
#include "ConsultasAfericao.h"
#include "NovaAfericao.h"
#include "TextosDoBanco.h"
#include "data/Contexto.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/InstallationSettings.h"
#include "db/Value.h"
#include "db/Query.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "ui/Application.h"
#include "ui/DBDateEdit.h"
#include "ui/DBEdit.h"
#include "ui/DBMemo.h"
#include "ui/DBRadioGroup.h"
#include "ui/DBText.h"
#include "ui/Label.h"
#include "ui/MessageBox.h"
#include "ui/RadioGroup.h"
#include "ui/SpeedButton.h"

namespace {

// Navy is for values shown from the row and grey for the range descriptions. Green and red are the
// passed and failed colours that AtualizaResultado puts over the initial navy of the three
// results.
const QColor kMarinho(0, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);
const QColor kCinza(128, 128, 128);

// Labels start at 12 and are 172 wide by default, so they end at 184, 6 pixels before the field
// column at 190. Rows are 26 apart and most controls 21 high, which leaves a gap of 5.
constexpr int kRotuloX = 12;
constexpr int kCampoX = 190;
constexpr int kLinha = 26;

// The position is relative to parent, which may be the group box, while owner stays the form.
// AutoSize is switched off so that a long translated caption keeps the given width and does not
// run into the field column.
TLabel* rotulo(QObject* owner, const QString& name, QWidget* parent, const QString& texto, int x, int y,
               int largura = 172)
{
    auto* label = new TLabel(owner, name, parent);
    label->AutoSize = false;
    label->setCaption(texto);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(x, y, largura, 21);
    return label;
}

// Returns the same pointer with its concrete type, so a control can be created, bound and stored
// in its member in one expression.
template <class T>
T* ligado(T* controle, TDataSource* fonte, const QString& campo)
{
    controle->setDataSource(fonte);
    controle->setDataField(campo);
    return controle;
}

TDBText* texto(QObject* owner, const QString& name, QWidget* parent, TDataSource* fonte, const QString& campo,
               const QRect& onde, const QColor& cor)
{
    auto* t = ligado(new TDBText(owner, name, parent), fonte, campo);
    t->setGeometry(onde);
    t->setBold(true);
    t->setFontColor(cor);
    return t;
}

// A setting's number, or the default when it is not set.
double limiteConfigurado(const QString& texto, const char* chave, double padrao)
{
    if (texto.trimmed().isEmpty()) return padrao;
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("[Afericao] %1=%2 is no number").arg(chave, texto).toStdString());
    return valor;
}

// The button takes no focus, so clicking it does not by itself move the focus out of the edit it
// serves. At 23 high and one pixel up, it is centred on the 21-high edit.
TSpeedButton* botaoPesquisa(QObject* owner, const QString& name, QWidget* parent, int x, int y)
{
    auto* b = new TSpeedButton(owner, name, parent);
    b->setFlat(true);
    b->setGlyph("find");
    b->setGeometry(x, y - 1, 23, 23);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Places the rows from top to bottom with a running y, then connects the handlers, reads the
// limits and runs the create handler. That order matters: OnCreate must be assigned before
// runCreateHandler, and FormCreate uses edtData, which must exist by then.
TF_AfericaoTemperaturaVeicularDetalhe::TF_AfericaoTemperaturaVeicularDetalhe(QObject* owner, TDataSource* DS_MainTable)
    : TF_DetailGrid5(owner, Inherited), fonte_(DS_MainTable)
{
    setObjectName("F_AfericaoTemperaturaVeicularDetalhe");
    setCaption(tr("Aferição Temperatura Veicular - Detalhe"));
    setClientSize(800, 582);
    TDataSource* ds = DS_MainTable;

    int y = 50;
    rotulo(this, "Label1", this, tr("Empresa"), kRotuloX, y);
    txtEmpresa = texto(this, "txtEmpresa", this, ds, "CODIGO_EMPRESA", QRect(kCampoX, y, 120, 21), kMarinho);
    y += kLinha;
    rotulo(this, "Label2", this, tr("Código"), kRotuloX, y);
    txtCodigo = texto(this, "txtCodigo", this, ds, "ID_EQUIPAMENTO_CTL_TEMPERATURA", QRect(kCampoX, y, 120, 21),
                      kMarinho);
    y += kLinha;
    rotulo(this, "Label3", this, tr("Data"), kRotuloX, y);
    edtData = ligado(new TcxDBDateEdit(this, "edtData", this), ds, "DATA_CONFERENCIA");
    edtData->setGeometry(kCampoX, y, 130, 21);
    y += kLinha;
    rotulo(this, "Label4", this, tr("Equipamento"), kRotuloX, y);
    edtEquipamento = ligado(new TDBEdit(this, "edtEquipamento", this), ds, "CODIGO_EQUIPAMENTO");
    edtEquipamento->setGeometry(kCampoX, y, 97, 21);
    btnVeiculo = botaoPesquisa(this, "btnVeiculo", this, kCampoX + 100, y);
    txtEquipamento = texto(this, "txtEquipamento", this, ds, "DESCRICAO_EQUIPAMENTO",
                           QRect(kCampoX + 128, y, 460, 21), kMarinho);
    y += kLinha;
    rotulo(this, "Label5", this, tr("Motorista"), kRotuloX, y);
    edtMotorista = ligado(new TDBEdit(this, "edtMotorista", this), ds, "CODIGO_MOTORISTA");
    edtMotorista->setGeometry(kCampoX, y, 97, 21);
    btnMotorista = botaoPesquisa(this, "btnMotorista", this, kCampoX + 100, y);
    edtNomeMotorista = ligado(new TDBEdit(this, "edtNomeMotorista", this), ds, "NOME_MOTORISTA");
    edtNomeMotorista->setGeometry(kCampoX + 128, y, 381, 21);
    y += kLinha;
    rotulo(this, "Label6", this, tr("Transportadora"), kRotuloX, y);
    edtTransp = ligado(new TDBEdit(this, "edtTransp", this), ds, "SEQUENCIAL_TRANSPORTADORA");
    edtTransp->setGeometry(kCampoX, y, 97, 21);
    btnTransportadora = botaoPesquisa(this, "btnTransportadora", this, kCampoX + 100, y);
    txtTransp = texto(this, "txtTransp", this, ds, "RAZAO_TRANSPORTADORA", QRect(kCampoX + 128, y, 460, 21), kMarinho);
    y += kLinha;
    rotulo(this, "Label7", this, tr("Tipo"), kRotuloX, y);
    cxDBRadioGroup1 = ligado(new TcxDBRadioGroup(this, "cxDBRadioGroup1", this), ds, "TIPO_EQUIPAMENTO");
    cxDBRadioGroup1->setShowFrame(false);
    cxDBRadioGroup1->setColumns(3);
    cxDBRadioGroup1->setItems({traduzTextoDoBanco("Truk"), traduzTextoDoBanco("Carreta"), traduzTextoDoBanco("Outros")});
    // Values pair with the captions by position, not by number: choosing the first button, Truk,
    // stores "2", and Carreta stores "1". Reordering one list without the other would change the
    // meaning of saved rows.
    cxDBRadioGroup1->setValues({"2", "1", "3"});
    cxDBRadioGroup1->setGeometry(kCampoX, y - 2, 300, 25);
    y += kLinha + 2;
    rotulo(this, "Label8", this, tr("Marca do Equipamento"), kRotuloX, y);
    edtTemp = ligado(new TDBEdit(this, "edtTemp", this), ds, "MARCA_EQUIPAMENTO_FRIO");
    edtTemp->setGeometry(kCampoX, y, 273, 21);
    y += kLinha;
    rotulo(this, "Label9", this, tr("Horímetro"), kRotuloX, y);
    edtHorimetro = ligado(new TDBEdit(this, "edtHorimetro", this), ds, "ODOMETRO_HORIMETRO");
    edtHorimetro->setGeometry(kCampoX, y, 97, 21);
    y += kLinha;
    rotulo(this, "Label10", this, tr("Temperatura Veículo"), kRotuloX, y);
    edtTempVeiculo = ligado(new TDBEdit(this, "edtTempVeiculo", this), ds, "TEMPERATURA_VEICULO");
    edtTempVeiculo->setGeometry(kCampoX, y, 97, 21);
    rotulo(this, "Label11", this, "Cº", kCampoX + 102, y, 30);
    y += kLinha;
    rotulo(this, "Label12", this, tr("Temperatura Termômetro"), kRotuloX, y);
    edtTempTermometro = ligado(new TDBEdit(this, "edtTempTermometro", this), ds, "TEMPERATURA_TERMOMETRO");
    edtTempTermometro->setGeometry(kCampoX, y, 97, 21);
    rotulo(this, "Label13", this, "Cº", kCampoX + 102, y, 30);
    y += kLinha + 8;

    GroupBox1 = new TGroupBox(this, "GroupBox1", this);
    GroupBox1->setCaption(tr("Resultado"));
    // The box fills what is left of the 800 by 582 client area with a margin of 8. The rows above
    // bring y to 346, so it is 784 wide and 228 high; an added row makes it shorter.
    GroupBox1->setGeometry(kRotuloX - 4, y, 800 - 2 * (kRotuloX - 4), 582 - y - 8);
    // Holds the addresses of the member pointers so that one loop can create and store both texts
    // of a range.
    const struct {
        const char* rotulo;
        TDBText** resultado;
        const char* nomeResultado;
        TDBText** faixa;
        const char* nomeFaixa;
    } faixas[] = {
        {QT_TR_NOOP("Resfriado Mercado Interno"), &txtResfriadoMI, "txtResfriadoMI", &DBText1, "DBText1"},
        {QT_TR_NOOP("Congelado Mercado Interno"), &txtCongeladoMI, "txtCongeladoMI", &DBText2, "DBText2"},
        {QT_TR_NOOP("Congelado Mercado Externo"), &txtCongeladoME, "txtCongeladoME", &DBText3, "DBText3"},
    };
    int gy = 24;
    int i = 0;
    for (const auto& f : faixas) {
        // Entry i of FaixasAfericao supplies the status and description fields for row i, so this
        // table must keep the same order as that list. The labels become Label14 to Label16.
        const FaixaAfericao& campos = FaixasAfericao()[size_t(i)];
        rotulo(this, QString("Label%1").arg(14 + i), GroupBox1, tr(f.rotulo), 8, gy, 172);
        *f.resultado = texto(this, f.nomeResultado, GroupBox1, ds, campos.status, QRect(kCampoX - 8, gy, 100, 21),
                             kMarinho);
        *f.faixa = texto(this, f.nomeFaixa, GroupBox1, ds, campos.descricao, QRect(kCampoX + 100, gy, 480, 21), kCinza);
        (*f.resultado)->OnGetText = traduzTextoDoBanco;
        (*f.faixa)->OnGetText = traduzTextoDoBanco;
        gy += kLinha;
        ++i;
    }
    rotulo(this, "Label17", GroupBox1, tr("Observações"), 8, gy + 4);
    DBMemo1 = ligado(new TDBMemo(this, "DBMemo1", GroupBox1), ds, "OBSERVACAO");
    // Children of the group box are placed relative to it, and the box starts at x 8, so kCampoX -
    // 8 lines up with the field column of the form.
    DBMemo1->setGeometry(kCampoX - 8, gy + 4, 410, 72);

    QWidget* ordem[] = {edtData, edtEquipamento, edtMotorista, edtNomeMotorista, edtTransp, cxDBRadioGroup1,
                        edtTemp, edtHorimetro, edtTempVeiculo, edtTempTermometro, DBMemo1};
    // Qt sets the tab order in pairs, so the chain is built link by link; a new control has to be
    // put into ordem at its place.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    edtTempVeiculo->OnExit = [this](QObject* s) { edtTempVeiculoExit(s); };
    edtTempTermometro->OnExit = [this](QObject* s) { edtTempTermometroExit(s); };
    // The verdict and the deviation follow each keystroke, not only the exit.
    edtTempVeiculo->OnChange = [this](QObject*) { AtualizaResultado(); };
    edtEquipamento->OnExit = [this](QObject* s) { edtEquipamentoExit(s); };
    edtMotorista->OnExit = [this](QObject* s) { edtMotoristaExit(s); };
    edtTransp->OnExit = [this](QObject* s) { edtTranspExit(s); };
    edtEquipamento->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtEquipamentoKeyDown(s, k, m); };
    edtMotorista->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtMotoristaKeyDown(s, k, m); };
    edtTransp->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtTranspKeyDown(s, k, m); };
    btnVeiculo->OnClick = [this](QObject* s) { btnVeiculoClick(s); };
    btnMotorista->OnClick = [this](QObject* s) { btnMotoristaClick(s); };
    btnTransportadora->OnClick = [this](QObject* s) { btnTransportadoraClick(s); };
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };

    const InstallationSettings ajustes = InstallationSettings::read();
    // The value the member already holds is the default, so a blank setting leaves the limit as it
    // was.
    TemperaturaMinima = limiteConfigurado(ajustes.temperatureMinimum, "TemperaturaMinima", TemperaturaMinima);
    TemperaturaMaxima = limiteConfigurado(ajustes.temperatureMaximum, "TemperaturaMaxima", TemperaturaMaxima);
    runCreateHandler();
}

// Looks the field up in the current dataset at each call. The pointer is borrowed from the dataset
// and must not be deleted; fonte_ needs a dataset at that moment.
TField* TF_AfericaoTemperaturaVeicularDetalhe::campo(const QString& nome) const
{
    return &fonte_->DataSet()->FieldByName(nome);
}

// The focus is set before Abort(), since nothing after it runs. Callers have no return or else
// after this call: edtEquipamentoExit goes straight on to read the query's row, so this must not
// come back normally.
void TF_AfericaoTemperaturaVeicularDetalhe::recusa(const QString& mensagem, QWidget* controle)
{
    MessageDlg(mensagem, mtInformation, mbOK);
    controle->setFocus(Qt::OtherFocusReason);
    Abort();
}

// The name can be typed when there is no driver code and is locked when it belongs to one. The
// button colour shows the locked state.
void TF_AfericaoTemperaturaVeicularDetalhe::nomeMotoristaLivre(bool livre)
{
    edtNomeMotorista->setReadOnly(!livre);
    edtNomeMotorista->setColor(livre ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
}

void TF_AfericaoTemperaturaVeicularDetalhe::FormCreate(QObject* Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = edtData;
}

void TF_AfericaoTemperaturaVeicularDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // Runs the exit logic once to set the name edit free or locked for the row being shown. A
    // saved, unchanged driver code takes the early return there, so opening such a row makes no
    // lookup.
    edtMotoristaExit(edtMotorista);
    AtualizaResultado();
}

// Without a verdict the three result texts are hidden, while the range descriptions stay visible.
// It changes colours and visibility and writes nothing to the row.
void TF_AfericaoTemperaturaVeicularDetalhe::AtualizaResultado()
{
    // Same order as the array AvaliaFaixas returns; the index below pairs each text with its
    // verdict.
    TDBText* textos[] = {txtResfriadoMI, txtCongeladoMI, txtCongeladoME};
    TDataSet* linha = fonte_->DataSet();
    if (!linha || !linha->Active()) return;
    std::optional<std::array<bool, 3>> aprovadas;
    // While the edit holds text the field has not received, the verdict must come from that text,
    // or it would lag behind the typing. Otherwise the row's own value is used.
    if (edtTempVeiculo->fieldLink()->Modified) {
        // Typed and not yet in the field: a text that is no number yet ("-", "3,")
        // shows no verdict until it is one.
        try {
            const QString texto = edtTempVeiculo->Text().trimmed();
            if (!texto.isEmpty()) aprovadas = AvaliaFaixas(*linha, dbtext::parseLocalNumber(texto));
        } catch (const EConvertError&) {
        }
    } else {
        aprovadas = AvaliaFaixas(*linha);
    }
    for (size_t i = 0; i < std::size(textos); ++i) {
        textos[i]->setVisible(aprovadas.has_value());
        if (aprovadas) textos[i]->setFontColor((*aprovadas)[i] ? kVerde : kVermelho);
    }
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculoExit(QObject*)
{
    // The verdict is refreshed first because ChecaTemperatura may abort, and the colours should
    // match the value even when it is refused.
    AtualizaResultado();
    ChecaTemperatura(edtTempVeiculo);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTempTermometroExit(QObject*) { ChecaTemperatura(edtTempTermometro); }

// Checks the field's value, not the text in the edit. Both limits are accepted: with -30 and 30, a
// value of 30 passes and 30.1 is refused. An empty temperature passes, so this does not make it
// mandatory.
void TF_AfericaoTemperaturaVeicularDetalhe::ChecaTemperatura(TDBEdit* edit)
{
    TField* campo = edit->Field();
    if (!campo || campo->IsNull()) return;
    const double valor = campo->AsFloat();
    const QString nome = edit == edtTempVeiculo ? tr("Temperatura do veículo") : tr("Temperatura do termômetro");
    if (valor < TemperaturaMinima || valor > TemperaturaMaxima)
        recusa(tr("ATENÇÃO: %1 fora da faixa aceita, de %2 a %3 Cº. Por favor, verifique!")
                   .arg(nome, dbtext::localNumber(TemperaturaMinima), dbtext::localNumber(TemperaturaMaxima)),
               edit);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoExit(QObject*)
{
    TField* codigo = campo("CODIGO_EQUIPAMENTO");
    // No code, zero or a negative one means no equipment: the old description is cleared without a
    // query or a message.
    if (codigo->IsNull() || codigo->AsFloat() <= 0) {
        campo("DESCRICAO_EQUIPAMENTO")->Clear();
        return;
    }
    TQuery consulta;
    consulta.DatabaseName = "Data_Base";
    consulta.SQL.setText(ConsultasAfericao::checaEquipamento());
    consulta.ParamByName("veiculo").setAsString(codigo->Value().toString());
    consulta.Open();
    // On refusal the typed code stays in the field for correction, unlike the driver, whose code
    // is cleared. The description is not updated.
    if (consulta.IsEmpty()) recusa(tr("ATENÇÃO: Equipamento não cadastrado ou já baixado!"), edtEquipamento);
    campo("DESCRICAO_EQUIPAMENTO")->setValue(consulta.FieldByName("descricao_veiculo").Value());
}

// Three outcomes: no code frees the name for typing and keeps what it holds; the saved code locks
// it unchanged; another code is looked up among active employees and its name written and locked.
void TF_AfericaoTemperaturaVeicularDetalhe::edtMotoristaExit(QObject*)
{
    TField* codigo = campo("CODIGO_MOTORISTA");
    if (codigo->IsNull()) {
        nomeMotoristaLivre(true);
        return;
    }
    // The driver a measurement was saved with stays as saved, even when no
    // longer an active employee: only a code the user gives is checked.
    if (!codigo->OldValue().isNull() && codigo->AsFloat() == codigo->OldValue().toDouble()) {
        nomeMotoristaLivre(false);
        return;
    }
    const QVariant nome = BuscaCampo("VOREL_RH.V_FUNCIONARIO_ATIVO", "NOME", "CODIGO_FUNCIONARIO", {}, codigo->Value());
    if (nome.isNull()) {
        // Code and name are cleared and the name freed before recusa, because its abort would skip
        // them.
        codigo->Clear();
        campo("NOME_MOTORISTA")->setValue(QString());
        nomeMotoristaLivre(true);
        recusa(tr("ATENÇÃO: Funcionário não cadastrado, por favor verifique!"), edtMotorista);
    }
    campo("NOME_MOTORISTA")->setValue(nome.toString().trimmed());
    nomeMotoristaLivre(false);
}

// Stops at the first problem, in the order equipment, carrier, vehicle temperature, thermometer.
// The temperatures are checked here again so that the limits do not depend on the user having left
// those edits.
void TF_AfericaoTemperaturaVeicularDetalhe::ChecaObrigatorios()
{
    TField* equipamento = campo("CODIGO_EQUIPAMENTO");
    if (equipamento->IsNull() || equipamento->AsFloat() <= 0)
        recusa(tr("ATENÇÃO: Equipamento não informado, por favor verifique!"), edtEquipamento);
    TField* transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
    if (transportadora->IsNull() || transportadora->AsFloat() == 0)
        recusa(tr("ATENÇÃO: Transportadora não informada, por favor verifique!"), edtTransp);
    ChecaTemperatura(edtTempVeiculo);
    ChecaTemperatura(edtTempTermometro);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTranspExit(QObject*)
{
    TField* codigo = campo("SEQUENCIAL_TRANSPORTADORA");
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        campo("RAZAO_TRANSPORTADORA")->Clear();
        return;
    }
    const QVariant razao =
        BuscaCampo("VOREL_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", {}, codigo->Value());
    // A null result is taken as an unknown carrier. The code stays in the field and the previous
    // name is not overwritten.
    if (razao.isNull()) recusa(tr("ATENÇÃO: Transportadora não cadastrada, por favor verifique!"), edtTransp);
    campo("RAZAO_TRANSPORTADORA")->setValue(razao.toString());
}

namespace {
// Goes through the button's Click(), so F3 and the mouse share one path.
void f3Clica(int& Key, TSpeedButton* botao)
{
    if (Key == Qt::Key_F3) botao->Click();
}
}  // namespace

void TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    f3Clica(Key, btnVeiculo);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtMotoristaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    f3Clica(Key, btnMotorista);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTranspKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    f3Clica(Key, btnTransportadora);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnVeiculoClick(QObject*)
{
    if (!btnVeiculo->isEnabled()) return;
    edtEquipamento->setFocus(Qt::OtherFocusReason);
    const QVariant valor =
        F_PesquisaGlobal5->Open(ConsultasAfericao::pesquisaEquipamento(), 1, 2, 3, pgWordSearch, QString());
    // Null means that nothing was chosen, and the row stays as it was.
    if (valor.isNull()) return;
    campo("CODIGO_EQUIPAMENTO")->setValue(valor);
    // Setting the field from code is not leaving the edit, so the exit logic is called directly to
    // check the code and fill in the description at once.
    edtEquipamentoExit(edtEquipamento);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnMotoristaClick(QObject*)
{
    const QVariant valor =
        F_PesquisaGlobal5->Open(ConsultasAfericao::pesquisaMotorista(), 1, 2, 3, pgWordSearch, QString());
    // Here the focus moves after the search and under a visible and enabled test, since this
    // handler does not return early for a disabled button.
    if (edtMotorista->isVisible() && edtMotorista->isEnabled()) edtMotorista->setFocus(Qt::OtherFocusReason);
    if (valor.isNull()) return;
    campo("CODIGO_MOTORISTA")->setValue(valor.toDouble());
    // Calls whatever handler is assigned to OnExit, by default edtMotoristaExit, so a replaced
    // handler is also respected after a search.
    if (edtMotorista->OnExit) edtMotorista->OnExit(edtMotorista);
}

// Same steps as the equipment search: focus the edit, search, store the chosen code, then let
// edtTranspExit fetch the company name.
void TF_AfericaoTemperaturaVeicularDetalhe::btnTransportadoraClick(QObject*)
{
    if (!btnTransportadora->isEnabled()) return;
    edtTransp->setFocus(Qt::OtherFocusReason);
    const QVariant valor =
        F_PesquisaGlobal5->Open(ConsultasAfericao::pesquisaTransportadora(), 1, 2, 3, pgWordSearch, QString());
    if (valor.isNull()) return;
    campo("SEQUENCIAL_TRANSPORTADORA")->setValue(valor);
    edtTranspExit(edtTransp);
}
