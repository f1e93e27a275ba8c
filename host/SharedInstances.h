#pragma once
class QObject;

// The three lookup dialogs live in dialogs/. Their folder fills these in
// (create: "F_PesquisaGlobal5 = new TF_PesquisaGlobal5(owner);", free: set
// the reference to none, then delete the dialog); until then they create
// nothing.
void CreateF_PesquisaGlobal5(QObject* owner);
void CreateF_PesquisaGlobal2(QObject* owner);
void CreateF_PesquisaGlobal(QObject* owner);
void FreeF_PesquisaGlobal5();
void FreeF_PesquisaGlobal2();
void FreeF_PesquisaGlobal();
