# Run by cpack before it packs: a .deb takes its Depends from dpkg-shlibdeps, and
# without that tool CPack would make a package that declares no dependencies at all
# (and installs without SDL2 or libpng). Such a package is refused here.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(PIXMORA_SHLIBDEPS dpkg-shlibdeps)
  set(status 1)
  if(PIXMORA_SHLIBDEPS)
    execute_process(COMMAND ${PIXMORA_SHLIBDEPS} --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps is missing (apt-get install dpkg-dev): without it the "
                        "package would declare none of the libraries it needs")
  endif()
endif()
