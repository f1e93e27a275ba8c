#include "Library.h"
#include <cstdint>

// The host's entry points. The ignored arguments keep the host's calling
// sequence. Errors pass to the host as exceptions.
extern "C" {

__attribute__((visibility("default"))) void DBSync(std::uint32_t, std::uint32_t hDb, std::uint32_t)
{
    library::dbSync(hDb);
}

__attribute__((visibility("default"))) void Ex_F_AfericaoTemperaturaVeicular(std::uint32_t, unsigned char modal)
{
    library::showModule(modal != 0);
}

__attribute__((visibility("default"))) void LibExit() { library::exit(); }

}
