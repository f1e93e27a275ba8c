# What a workstation runs is installed into one folder, <prefix>/lib/vorel-afericao:
# the programs, the plug-in and the project's shared libraries find each other
# there through $ORIGIN, so the tree runs from any place it is copied to. Each
# program gets a relative link in <prefix>/bin for the PATH; the host and the
# library still see the real folder (the plug-in and the translation file
# beside the host's executable).
set(VOREL_INSTALL_DIR lib/vorel-afericao)
# Data files: the suite database's install, the desktop entry's icon.
set(VOREL_INSTALL_DATADIR share/vorel-afericao)

# vorel_install(<target>...): a program, the plug-in, or a shared library they load.
function(vorel_install)
  foreach(target IN LISTS ARGN)
    install(TARGETS ${target} RUNTIME DESTINATION ${VOREL_INSTALL_DIR} LIBRARY DESTINATION ${VOREL_INSTALL_DIR})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
        file(MAKE_DIRECTORY \"\${bin}\")
        message(STATUS \"Installing: \${bin}/${target} -> ../${VOREL_INSTALL_DIR}/${target}\")
        file(CREATE_LINK \"../${VOREL_INSTALL_DIR}/${target}\" \"\${bin}/${target}\" SYMBOLIC)")
    endif()
  endforeach()
endfunction()
