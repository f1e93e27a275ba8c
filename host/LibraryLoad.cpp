#include "Library.h"

// Linked after every other unit of the library, so it runs after their
// initialisation, still inside dlopen; and first at dlclose.
__attribute__((constructor)) static void vorelLibraryLoad() { library::load(); }
__attribute__((destructor)) static void vorelLibraryUnload() { library::unload(); }
