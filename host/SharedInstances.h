#pragma once
class QObject;

// The three lookup dialogs the library shares, created at load and freed by
// LibExit in their places.
void CreateF_PesquisaGlobal5(QObject* owner);
void CreateF_PesquisaGlobal2(QObject* owner);
void CreateF_PesquisaGlobal(QObject* owner);
void FreeF_PesquisaGlobal5();
void FreeF_PesquisaGlobal2();
void FreeF_PesquisaGlobal();
