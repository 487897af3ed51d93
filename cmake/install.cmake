# The install and the .deb: the programs in bin/, the intro's sprites in
# share/pixmora/, the desktop entry, the AppStream metainfo, the icons, the man pages,
# and the copyright file and changelog in share/doc/pixmora/. The programs find
# PMAUX.PM in ../share/pixmora/ beside themselves, so an install under any prefix (or
# a package unpacked anywhere) works; the prefix's own data folder is looked in too.
include(GNUInstallDirs)

set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/dos/data_files.cpp PROPERTIES
  COMPILE_DEFINITIONS "PIXMORA_INSTALL_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}/pixmora\"")

install(TARGETS pixmora pixmora-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The SDL back-end's module, found by the program in ../lib/pixmora/back-ends/ beside
# it: a private module, in a folder two below lib/ so that the package runs no ldconfig.
install(TARGETS pixmora-sdl LIBRARY DESTINATION lib/pixmora/back-ends)
install(FILES ${PIXMORA_SPRITE_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmora)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pixmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
include(${CMAKE_CURRENT_LIST_DIR}/mime.cmake)
# What software centres show of Pixmora: its description and screenshot.
install(FILES ${PROJECT_SOURCE_DIR}/assets/org.example.pixmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${PIXMORA_ICON_SIZES})
  install(FILES ${PIXMORA_ICON_DIR}/pixmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pixmora.png)
endforeach()

# Whoever builds the package answers for it: -DPIXMORA_MAINTAINER="Name <address>", or
# the packager's DEBFULLNAME and DEBEMAIL as Debian's tools take them; else the team.
set(maintainer "Pixmora developers <pixmora@example.org>")
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(PIXMORA_MAINTAINER "${maintainer}" CACHE STRING
    "The maintainer of the Debian package (its Maintainer field and changelog entry)")

# The man pages and the changelog go compressed, as Debian keeps them (gzip -9n: the
# same bytes from the same text, with no name or time stamp inside).
set(PIXMORA_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PIXMORA_DOC_DIR}/changelog @ONLY)
set(PIXMORA_PAGES pixmora pixmora-replay)
if(TARGET pixmora-convert)
  list(APPEND PIXMORA_PAGES pixmora-convert)
endif()
set(compressed ${PIXMORA_DOC_DIR}/changelog.gz)
add_custom_command(OUTPUT ${PIXMORA_DOC_DIR}/changelog.gz
  COMMAND gzip -9n -c ${PIXMORA_DOC_DIR}/changelog > ${PIXMORA_DOC_DIR}/changelog.gz
  DEPENDS ${PIXMORA_DOC_DIR}/changelog)
foreach(page ${PIXMORA_PAGES})
  add_custom_command(OUTPUT ${PIXMORA_DOC_DIR}/${page}.1.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${page}.1 > ${PIXMORA_DOC_DIR}/${page}.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}.1)
  list(APPEND compressed ${PIXMORA_DOC_DIR}/${page}.1.gz)
  install(FILES ${PIXMORA_DOC_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(pixmora_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PIXMORA_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pixmora)
if(TARGET pixmora-convert)
  install(TARGETS pixmora-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# cpack -G DEB in the build folder: the same layout under /usr, with the libraries the
# programs link (SDL2, libpng, giflib, the C and C++ run-times) found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of EGA sprites and animation frames for BASIC programs")
# Lines of the extended description stay under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Pixmora edits sprites and animation frames in the 640x350 16-colour EGA"
  "graphics of the PC, and writes them as the memory-image arrays that BASIC"
  "programs BLOAD and PUT. pixmora-convert turns frames and sets into PNG"
  "pictures and GIF animations and back; pixmora-replay runs the editor from a"
  "script without a window.")
set(CPACK_PACKAGE_CONTACT "${PIXMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIXMORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The MIME and desktop databases are brought up to date once dpkg has installed the
# package (the triggers of shared-mime-info and desktop-file-utils).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/../packaging/triggers)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_check.cmake ${CMAKE_CURRENT_LIST_DIR}/deb_strip.cmake)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build folder
include(CPack)
