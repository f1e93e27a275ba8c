#pragma once
#include "framework/C_DetailGrid5.h"

class TDataSource;
class TDBEdit;
class TDBMemo;
class TDBText;
class TField;
class TGroupBox;
class TLabel;
class TcxDBDateEdit;
class TcxDBRadioGroup;

// The measurement entry form: edits the list's current row through the
// list's data source; checks the vehicle, driver and carrier codes, offers
// their look-ups (F3) and shows the per-range result as the temperature is typed.
class TF_AfericaoTemperaturaVeicularDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_AfericaoTemperaturaVeicularDetalhe(QObject* owner, TDataSource* DS_MainTable);

    TDBText* txtEmpresa;
    TDBText* txtCodigo;
    TcxDBDateEdit* edtData;
    TDBEdit* edtEquipamento;
    TSpeedButton* btnVeiculo;
    TDBText* txtEquipamento;
    TDBEdit* edtMotorista;
    TSpeedButton* btnMotorista;
    TDBEdit* edtNomeMotorista;
    TDBEdit* edtTransp;
    TSpeedButton* btnTransportadora;
    TDBText* txtTransp;
    TcxDBRadioGroup* cxDBRadioGroup1;
    TDBEdit* edtTemp;
    TDBEdit* edtHorimetro;
    TDBEdit* edtTempVeiculo;
    TDBEdit* edtTempTermometro;
    TGroupBox* GroupBox1;
    TDBText* txtResfriadoMI;
    TDBText* txtCongeladoMI;
    TDBText* txtCongeladoME;
    TDBText* DBText1;
    TDBText* DBText2;
    TDBText* DBText3;
    TDBMemo* DBMemo1;

    // The temperatures a measurement may hold (the installation's [Afericao]
    // settings, -100 and 100 Cº by default).
    double TemperaturaMinima = -100;
    double TemperaturaMaxima = 100;

    // The verdict and deviation of each range for the temperature as it stands in
    // the edit, typed or not.
    void AtualizaResultado();
    // Before a measurement is stored: a vehicle and a carrier are given, both
    // temperatures plausible, or the message, the focus on the edit, and the
    // silent abort.
    void ChecaObrigatorios();
    // A temperature edit's value lies within the plausible range; else the
    // message, the focus and the silent abort.
    void ChecaTemperatura(TDBEdit* edit);

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void edtTempVeiculoExit(QObject* Sender);
    void edtTempTermometroExit(QObject* Sender);
    void edtEquipamentoExit(QObject* Sender);
    void edtMotoristaExit(QObject* Sender);
    void edtTranspExit(QObject* Sender);
    void edtEquipamentoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtMotoristaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtTranspKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnVeiculoClick(QObject* Sender);
    void btnMotoristaClick(QObject* Sender);
    void btnTransportadoraClick(QObject* Sender);

private:
    TField* campo(const QString& nome) const;
    void nomeMotoristaLivre(bool livre);
    [[noreturn]] void recusa(const QString& mensagem, QWidget* campo);

    TDataSource* fonte_;
};
