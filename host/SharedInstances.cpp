#include "SharedInstances.h"

// The lookup dialogs' classes come with their own issue; the library's load
// and LibExit already call these in their places.
void CreateF_PesquisaGlobal5(QObject*) {}
void CreateF_PesquisaGlobal2(QObject*) {}
void CreateF_PesquisaGlobal(QObject*) {}
void FreeF_PesquisaGlobal5() {}
void FreeF_PesquisaGlobal2() {}
void FreeF_PesquisaGlobal() {}
