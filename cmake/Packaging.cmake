# Installing the programs, and `make package`: a Debian package of the same
# tree whose dependencies are the Qt runtime packages.
include(GNUInstallDirs)

install(TARGETS velkaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velkaro-cli)
  install(TARGETS velkaro-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velkaro <velkaro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viele Dateien eines Verzeichnisses in einem Zug umbenennen")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Qt libraries the programs link, the platform plugins a window needs,
# and Qt's German texts for its dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION}), libqt6widgets6 (>= ${Qt6_VERSION}), qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
