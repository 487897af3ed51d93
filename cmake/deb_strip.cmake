# Run by cpack after it staged (and stripped) the package's files: the programs and the
# SDL back-end's module lose the .comment and .note sections too, the compilers' and
# linker's notes that nothing reads at run time, as Debian's own package builds strip
# them.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(PIXMORA_STRIP strip REQUIRED)
  file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*" "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/pixmora/back-ends/*")
  foreach(program ${programs})
    execute_process(COMMAND ${PIXMORA_STRIP} --remove-section=.comment --remove-section=.note ${program}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip could not take the notes out of ${program}")
    endif()
  endforeach()
endif()
