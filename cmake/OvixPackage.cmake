# Installation and the Debian package.
#
# `cmake --install build --prefix DIR` lays out:
#   bin/ovix_skz, bin/ovix-ski                   the programs (RPATH: the library folder)
#   lib/libtavrik32.so.1[.0.0]                   the cipher library with its soname link
#   share/ovix-skizze/MUSTER.SKI                 the sample sketch
#   share/applications/, share/metainfo/          desktop entry and AppStream metadata
#   share/mime/packages/ovix-skizze.xml          the MIME type application/x-ovix-skizze (*.ski)
#   share/icons/hicolor/scalable/{apps,mimetypes} the program and file icon
#   share/man/man1/ovix_skz.1.gz, ovix-ski.1.gz  the manual pages
# `cpack -G DEB` in the build folder packs the same files under /usr into
# ovix-skizze_<version>_<arch>.deb, with the dependencies computed by dpkg-shlibdeps.

set(OVIX_APP_ID de.zelwerk.OvixSkizze)
set(OVIX_PACKAGE_NAME ovix-skizze)
set(OVIX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${OVIX_PACKAGE_NAME})
set(ovix_desktop_dir ${PROJECT_SOURCE_DIR}/data/desktop)
set(ovix_man_dir ${PROJECT_SOURCE_DIR}/docs/man)

# The window finds the installed data folder relative to its own folder, so that the same
# program works under /usr, /usr/local or an unpacked tree.
if(TARGET ovixapp)
  file(RELATIVE_PATH ovix_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_DATADIR}/${OVIX_PACKAGE_NAME})
  target_compile_definitions(ovixsession PUBLIC OVIX_DATA_DIR_FROM_BIN="${ovix_data_from_bin}")
endif()

# ---- programs and library ----
set(ovix_programs ovix-ski)
if(TARGET ovix_skz)
  list(APPEND ovix_programs ovix_skz)
endif()
install(TARGETS ${ovix_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only the run-time library and its soname link: the package carries no headers to build with.
install(TARGETS tavrik32 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)

# ---- sample sketch ----
# Installed writable for its owner only; the window opens it read-only all the same.
if(DEFINED OVIX_MUSTER_SKI)
  install(FILES ${OVIX_MUSTER_SKI} DESTINATION ${OVIX_INSTALL_DATADIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# ---- desktop integration ----
if(TARGET ovix_skz)
  install(FILES ${ovix_desktop_dir}/${OVIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ovix_desktop_dir}/${OVIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${ovix_desktop_dir}/${OVIX_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${ovix_desktop_dir}/ovix-skizze.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${ovix_desktop_dir}/${OVIX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-ovix-skizze.svg)

# ---- manual pages, compressed as Debian keeps them ----
set(ovix_man_pages ${ovix_man_dir}/ovix-ski.1)
if(TARGET ovix_skz)
  list(APPEND ovix_man_pages ${ovix_man_dir}/ovix_skz.1)
endif()
set(ovix_man_outputs)
foreach(page ${ovix_man_pages})
  get_filename_component(name ${page} NAME)
  set(copy ${CMAKE_BINARY_DIR}/man/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  list(APPEND ovix_man_outputs ${copy}.gz)
endforeach()
add_custom_target(ovix_man_pages ALL DEPENDS ${ovix_man_outputs})
install(FILES ${ovix_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---- Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${OVIX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelwerk")
set(CPACK_PACKAGE_CONTACT "ovix-Skizze Entwicklung <entwicklung@zelwerk.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "project sketches for a research-funding programme")
# CPack puts the summary on the first line of the package description and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ovix-Skizze prepares a project sketch, the short pre-proposal that goes to the
project agency of a public research-funding programme. The applicant fills in
three German-language pages, saves the sketch as an enciphered and
integrity-checked file (.ski), prints it and produces the locked final version.

The package holds the window program ovix_skz, the command-line tool ovix-ski
and a sample sketch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries the programs link come from dpkg-shlibdeps; the window also needs a platform
# plugin, which Qt only recommends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# German standard buttons and dialogs; fonts with Arial's metrics for the printed forms.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2")
include(CPack)
