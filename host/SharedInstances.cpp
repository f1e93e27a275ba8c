#include "SharedInstances.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"

// Each reference is set to none before its dialog goes, so nothing reaches a
// dialog that is being destroyed.
template <class Dialog>
static void freeShared(Dialog*& reference)
{
    Dialog* dialog = reference;
    reference = nullptr;
    delete dialog;
}

void CreateF_PesquisaGlobal5(QObject* owner) { F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner); }
void CreateF_PesquisaGlobal2(QObject* owner) { F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner); }
void CreateF_PesquisaGlobal(QObject* owner) { F_PesquisaGlobal = new TF_PesquisaGlobal(owner); }
void FreeF_PesquisaGlobal5() { freeShared(F_PesquisaGlobal5); }
void FreeF_PesquisaGlobal2() { freeShared(F_PesquisaGlobal2); }
void FreeF_PesquisaGlobal() { freeShared(F_PesquisaGlobal); }
