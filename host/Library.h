#pragma once
#include "db/Session.h"
#include <QDateTime>

// The library's life: load, the three exports, unload.
namespace library {

enum class State { NotLoaded, Loaded, Synchronized, Released };

void load();    // inside dlopen: creates the shared instances
void unload();  // inside dlclose: what LibExit left, and the application object

void dbSync(DbHandle handle);
void showModule(bool modal);
void exit();

// The clock guard: more than 3 hours apart either way (the bounds allowed).
bool clocksTooFarApart(const QDateTime& server, const QDateTime& local);

}  // namespace library
