# Installation. The Debian package is built from it by debian/rules (scripts/package.sh).
#
# `cmake --install build --prefix DIR` lays out:
#   bin/ovix_skz, bin/ovix-ski                   the programs (RUNPATH: lib/ovix-skizze)
#   lib/ovix-skizze/libtavrik32.so.1[.0.0]       the cipher library, private to the programs
#   share/ovix-skizze/MUSTER.SKI                 the sample sketch, without write bits
#   share/ovix-skizze/foerderwoerter.txt         the spelling check's own word list
#   share/applications/, share/metainfo/          desktop entry and AppStream metadata
#   share/mime/packages/ovix-skizze.xml          the MIME type application/x-ovix-skizze (*.ski)
#   share/icons/hicolor/{scalable,NxN}/apps       the program icon, SVG and PNG
#   share/icons/hicolor/{scalable,NxN}/mimetypes  the file-type icon, SVG and PNG
#   share/man/man1/ovix_skz.1.gz, ovix-ski.1.gz  the manual pages
# OVIX_PACKAGE_NAME and OVIX_INSTALL_PRIVATE_LIBDIR come from CMakeLists.txt, which sets the
# programs' RUNPATH from them.

set(OVIX_APP_ID de.zelwerk.OvixSkizze)
set(OVIX_MIME_ICON application-x-ovix-skizze)
set(OVIX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${OVIX_PACKAGE_NAME})
# The sizes of the PNG icons beside the SVG, in pixels.
set(OVIX_ICON_SIZES 16 24 32 48 64 128 256)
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
# The library needs no search path of its own.
set_target_properties(tavrik32 PROPERTIES INSTALL_RPATH "")
install(TARGETS tavrik32 LIBRARY DESTINATION ${OVIX_INSTALL_PRIVATE_LIBDIR} NAMELINK_SKIP)

# ---- sample sketch ----
# Read-only for everyone: the window write-protects a sample it opens, which must not change a
# file of the package (debian/rules keeps the mode).
if(DEFINED OVIX_MUSTER_SKI)
  install(FILES ${OVIX_MUSTER_SKI} DESTINATION ${OVIX_INSTALL_DATADIR}
          PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endif()

# ---- the spelling check's own word list ----
if(DEFINED OVIX_WORD_LIST)
  install(FILES ${OVIX_WORD_LIST} DESTINATION ${OVIX_INSTALL_DATADIR})
endif()

# ---- desktop integration ----
# PNG icons drawn from an SVG at build time, one per size; the list of files goes to out_var.
function(ovix_png_icons svg name out_var)
  find_program(OVIX_RSVG_CONVERT rsvg-convert REQUIRED)
  set(pngs)
  foreach(size ${OVIX_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${OVIX_RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Drawing the icon ${name} at ${size} px"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()

# Installs an icon as SVG and in every PNG size into the hicolor theme's context folder.
function(ovix_install_icon svg name context)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context}
          RENAME ${name}.svg)
  foreach(size ${OVIX_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${name}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
  endforeach()
endfunction()

set(ovix_mime_svg ${ovix_desktop_dir}/${OVIX_MIME_ICON}.svg)
ovix_png_icons(${ovix_mime_svg} ${OVIX_MIME_ICON} ovix_icon_outputs)
ovix_install_icon(${ovix_mime_svg} ${OVIX_MIME_ICON} mimetypes)
install(FILES ${ovix_desktop_dir}/ovix-skizze.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

if(TARGET ovix_skz)
  set(ovix_app_svg ${ovix_desktop_dir}/${OVIX_APP_ID}.svg)
  ovix_png_icons(${ovix_app_svg} ${OVIX_APP_ID} ovix_app_pngs)
  list(APPEND ovix_icon_outputs ${ovix_app_pngs})
  ovix_install_icon(${ovix_app_svg} ${OVIX_APP_ID} apps)
  install(FILES ${ovix_desktop_dir}/${OVIX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The newest release takes the version and date from CMakeLists.txt.
  set(ovix_metainfo ${CMAKE_BINARY_DIR}/desktop/${OVIX_APP_ID}.metainfo.xml)
  configure_file(${ovix_desktop_dir}/${OVIX_APP_ID}.metainfo.xml.in ${ovix_metainfo} @ONLY)
  install(FILES ${ovix_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
add_custom_target(ovix_icons ALL DEPENDS ${ovix_icon_outputs})

# ---- manual pages with version and date, compressed as Debian keeps them ----
set(ovix_man_pages ovix-ski.1)
if(TARGET ovix_skz)
  list(APPEND ovix_man_pages ovix_skz.1)
endif()
set(ovix_man_outputs)
foreach(name ${ovix_man_pages})
  set(page ${CMAKE_BINARY_DIR}/man/${name})
  configure_file(${ovix_man_dir}/${name}.in ${page} @ONLY)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND gzip -9nkf ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  list(APPEND ovix_man_outputs ${page}.gz)
endforeach()
add_custom_target(ovix_man_pages ALL DEPENDS ${ovix_man_outputs})
install(FILES ${ovix_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
