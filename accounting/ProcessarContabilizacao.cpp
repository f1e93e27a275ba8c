/*
 * Records the inconsistencies through a database procedure, shows them in a modal form when its
 * query returns rows, and empties the table afterwards. The statements run one after another on
 * the Data_Base connection, so a failing first call leaves before any form is created or anything
 * is cleared. The handler put into TF_Erro ignores its text argument and starts this same
 * sequence.
 */
#include "ProcessarContabilizacao.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "errors/U_Erro.h"
#include "db/Query.h"
#include "ui/Application.h"
#include <exception>

namespace {

void executa(const QString& sql)
{
    TQuery query;
    query.DatabaseName = QStringLiteral("Data_Base");
    query.SQL.setText(sql);
    query.ExecSQL();
}

void zera()
{
    executa(QStringLiteral("CALL vorel_fis.zera_inconsistencia()"));
    executa(QStringLiteral("DELETE FROM vorel_fis.inconsistencia_contabilizacao"));
}

// The form goes out by reference before its query is reopened, so the caller can still release it
// when Open or ShowModal throws.
void mostra(TF_ProcessarContabilizacaoInconsistencia*& form)
{
    form = Application()->CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Application());
    F_ProcessarContabilizacaoInconsistencia = form;
    form->Q_Inconsistencia->Close();
    form->Q_Inconsistencia->Open();
    if (!form->Q_Inconsistencia->IsEmpty()) form->ShowModal();
}

}  // namespace

void ProcessarContabilizacao()
{
    executa(QStringLiteral("CALL vorel_fis.grava_inconsistencia()"));
    TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
    // The reset runs whatever showing did, and may fail itself: no guard
    // object can let its error escape, so the first failure is held here.
    std::exception_ptr failure;
    try {
        mostra(form);
    } catch (...) {
        failure = std::current_exception();
    }
    // Still null when CreateForm itself threw.
    if (form) form->Release();
    zera();
    if (failure) std::rethrow_exception(failure);
}

void LigaProcessarContabilizacao()
{
    TF_Erro::AccountingFlow = [](const QString&) { ProcessarContabilizacao(); };
}
