#pragma once
#include "Vencimentos.h"
#include "JanelaFrota.h"
#include <memory>

class QSpinBox;
class TDataSource;
class TImageList;
class TLabel;
class TQuery;
class TcxGridDBTableView;
class TsiLang;

// "Vencimentos": every vehicle of a company in service with its latest
// measurement, when its next check is due and in which state it stands,
// overdue first, the count per state at the top; printable as a listing.
class TF_Vencimentos : public TF_JanelaFrota {
    Q_OBJECT
public:
    TF_Vencimentos(QObject* owner, double codigoEmpresa, const QString& nomeEmpresa);
    ~TF_Vencimentos() override;

    TLabel* lblDias;
    QSpinBox* edtDias;
    TLabel* lblDiasSufixo;
    TLabel* lblVencidas;
    TLabel* lblReprovadas;
    TLabel* lblAVencer;
    TLabel* lblEmDia;
    TLabel* lblNuncaAferidos;
    TQuery* Q_Vencimentos;
    TDataSource* DS_Vencimentos;
    TcxGridDBTableView* grdVencimentos;
    TImageList* imgList;
    TsiLang* siLang_F_Vencimentos;

    ContagemSituacoes Contagem;

    // Runs the due list for the window's days and recounts the states.
    void Atualiza() override;
    // "Vencidas: 3" and the like, in the active language.
    QString TextoContagem(const char* id, int quantidade) const;

    std::unique_ptr<TF_Listagem5> Listagem() const override;

private:
    QString resumo() const;
};
