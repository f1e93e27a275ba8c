/*
 * Loads the library and resolves its three entry points up front, so a missing symbol fails the
 * constructor rather than a later call.
 */
#include "Plugin.h"
#include <dlfcn.h>
#include <stdexcept>

namespace {

template <class F>
F entry(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(std::string("the library has no entry point ") + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

Plugin::Plugin(const QString& path)
{
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(dlerror());
    try {
        dbSync_ = entry<decltype(dbSync_)>(handle_, "DBSync");
        show_ = entry<decltype(show_)>(handle_, "Ex_F_AfericaoTemperaturaVeicular");
        libExit_ = entry<decltype(libExit_)>(handle_, "LibExit");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        dlclose(handle_);
        throw;
    }
}

Plugin::~Plugin() { dlclose(handle_); }
