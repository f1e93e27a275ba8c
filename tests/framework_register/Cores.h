#pragma once
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"

class TDataSource;
class TDBEdit;
class TDBGrid;
class TLabel;

// A register over public.cor, built as a module would build one.
class TF_CoresDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_CoresDetalhe(QObject* owner, TDataSource* fonte);

    TLabel* lblCodigo;
    TDBEdit* edtCodigo;
    TLabel* lblNome;
    TDBEdit* edtNome;
    TDBGrid* grdCores;  // a data grid the read-only pass must lock
    int mostrado = 0;   // how often the show handler ran

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
};

class TF_Cores : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Cores(QObject* owner);

    TDBGrid* grdCores;
    TF_CoresDetalhe* F_CoresDetalhe = nullptr;
    int alteracoes = 0;

    void FormCreate(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
};
