#pragma once
#include <QString>
#include <cstdint>

// The library, loaded with dlopen, and its three entry points.
class Plugin {
public:
    explicit Plugin(const QString& path);  // throws with dlerror()'s text
    ~Plugin();                              // unloads
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void DBSync(std::uint32_t handle) { dbSync_(0, handle, 0); }
    void Ex_F_AfericaoTemperaturaVeicular(bool modal) { show_(0, modal ? 1 : 0); }
    void LibExit() { libExit_(); }

private:
    void* handle_ = nullptr;
    void (*dbSync_)(std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
    void (*show_)(std::uint32_t, unsigned char) = nullptr;
    void (*libExit_)() = nullptr;
};
