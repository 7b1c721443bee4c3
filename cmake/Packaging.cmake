# Installing the programs, and `make package`: a Debian package of the same
# tree that lintian takes without errors or warnings.
include(GNUInstallDirs)

install(TARGETS velkaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velkaro-cli)
  install(TARGETS velkaro-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The package's release 1 of the project's version: a Debian revision makes
# it a non-native package, whose history is changelog.Debian.gz.
set(VELKARO_DEB_RELEASE 1)
set(VELKARO_DEB_VERSION ${PROJECT_VERSION}-${VELKARO_DEB_RELEASE})

# The licence and the package's history, where Debian looks for them.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velkaro)
set(debian_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_dir}/changelog @ONLY)
find_program(VELKARO_GZIP gzip REQUIRED)
# -n keeps the name and time out of the archive, so the package is reproducible.
add_custom_command(OUTPUT ${debian_dir}/changelog.Debian.gz
  COMMAND ${VELKARO_GZIP} -9nc ${debian_dir}/changelog > ${debian_dir}/changelog.Debian.gz
  DEPENDS ${debian_dir}/changelog VERBATIM)
add_custom_target(velkaro_debian_changelog ALL DEPENDS ${debian_dir}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${debian_dir}/changelog.Debian.gz DESTINATION ${doc_dir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velkaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELKARO_DEB_RELEASE})
set(CPACK_PACKAGE_CONTACT "Velkaro-Team <team@velkaro.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viele Dateien eines Verzeichnisses in einem Zug umbenennen")
# The extended description, in lines short enough for package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velkaro listet die Dateien eines Verzeichnisses mit je einem Haken. Ein"
  "Set von Regeln gibt jeder markierten Datei ihren neuen Namen und ihr"
  "Zielverzeichnis, sichtbar in einer Vorschau; ein Klick benennt sie um oder"
  "verschiebt sie: Zeichen am Anfang oder Ende löschen, bis zu oder ab Zeichen"
  "abschneiden, Zeichen ersetzen, Groß- und Kleinschreibung ändern, automatisch"
  "nummerieren, je Datei ein neues Unterverzeichnis anlegen, Serien nach einer"
  "Vorlage umbenennen. Eine vorhandene Datei wird nie überschrieben."
  ""
  "velkaro-cli tut dasselbe ohne Fenster, für Skripte. Dolphin und Nemo bieten"
  "an einem Verzeichnis „Mit Velkaro umbenennen“ an.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries themselves (dpkg-shlibdeps); besides
# them a window needs Qt's platform plugins, and its dialogs Qt's German texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
