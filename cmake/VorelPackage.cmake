# The workstation's Debian package, vorel-afericao_<version>_amd64.deb
# (scripts/package.sh builds it). Library dependencies come from what the
# binaries link (dpkg-shlibdeps); what they load or run without linking is
# named here: the fonts the windows are laid out for, the Qt platform plug-ins
# (the X11 one comes with libqt6gui6), and psql and openssl for the database's install.
install(FILES README.md DESTINATION share/doc/vorel-afericao)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorel-afericao)
set(CPACK_PACKAGE_VENDOR "Vorel")
set(CPACK_PACKAGE_CONTACT "Vorel <suporte@vorel.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vehicle temperature measurement of the Vorel transport suite")
set(CPACK_PACKAGE_DESCRIPTION
  "Records each temperature check of a refrigerated vehicle, tells for which load it is\n"
  "approved and when the next check is due, exports the checks and prints their\n"
  "certificates. Holds the host program, the module's library, the command-line tool\n"
  "vorel-afericao and the administrator's install of the suite database.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VOREL_INSTALL_DIR})
# Qt's own dialogs (print, save as) in the user's language come from its catalogues.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, postgresql-client, openssl, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
