# The install and the .deb: the programs in bin/, the intro's sprites in
# share/pixmora/, the desktop entry, the AppStream metainfo, the icons and the man pages. The programs find
# PMAUX.PM in ../share/pixmora/ beside themselves, so an install under any prefix (or
# a package unpacked anywhere) works; the prefix's own data folder is looked in too.
include(GNUInstallDirs)

set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/data_files.cpp PROPERTIES
  COMPILE_DEFINITIONS "PIXMORA_INSTALL_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}/pixmora\"")

install(TARGETS pixmora pixmora-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PIXMORA_SPRITE_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmora)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pixmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres show of Pixmora: its description and screenshot.
install(FILES ${PROJECT_SOURCE_DIR}/assets/org.example.pixmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 256)
  install(FILES ${PIXMORA_ICON_DIR}/pixmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pixmora.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/pixmora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET pixmora-convert)
  install(TARGETS pixmora-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/pixmora-convert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# cpack -G DEB in the build folder: the same layout under /usr, with the libraries the
# programs link (SDL2, libpng, giflib, the C and C++ run-times) found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of EGA sprites and animation frames for BASIC programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Pixmora edits sprites and animation frames in the 640x350 16-colour EGA graphics of the PC, and writes them as the memory-image arrays that BASIC programs BLOAD and PUT.")
set(CPACK_PACKAGE_CONTACT "Pixmora developers <pixmora@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_check.cmake)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build folder
include(CPack)
