# The web build (configured with emcmake, built by scripts/web.sh): the editor with the
# browser back-end of src/platform/web/, compiled to pixmora.js and pixmora.wasm and
# put beside the page's own files in PIXMORA_WEB_OUT. The font tables and PMAUX.PM are
# made by programs that run at build time, so they come from a desktop build of the
# same tree (PIXMORA_HOST_BUILD), and so does the page's table of the characters a
# name may hold (typable_table.js, written from the editor's own rule).

set(PIXMORA_HOST_BUILD "" CACHE PATH "A desktop build folder of this tree (its font tables, PMAUX.PM and typable table)")
set(PIXMORA_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page, pixmora.js and pixmora.wasm are put")
set(PIXMORA_FONT_SOURCE ${PIXMORA_HOST_BUILD}/generated/font_tables.cpp)
set(PIXMORA_SPRITE_FILE ${PIXMORA_HOST_BUILD}/PMAUX.PM)
set(PIXMORA_TYPABLE_TABLE ${PIXMORA_HOST_BUILD}/generated/typable_table.js)
foreach(input ${PIXMORA_FONT_SOURCE} ${PIXMORA_SPRITE_FILE} ${PIXMORA_TYPABLE_TABLE})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "${input} is missing: give -DPIXMORA_HOST_BUILD=a built desktop build folder")
  endif()
endforeach()

file(GLOB PIXMORA_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)

set(web_dir ${PROJECT_SOURCE_DIR}/src/platform/web)
add_executable(pixmora apps/pixmora_web.cpp ${PIXMORA_PLATFORM_SOURCES} ${PIXMORA_FORMATS_SOURCES} ${PIXMORA_EDITOR_SOURCES}
               ${PIXMORA_WEB_BACKEND_SOURCES} ${PIXMORA_FONT_SOURCE})
target_include_directories(pixmora PRIVATE src)
# The intro's sprites are part of the page, in a folder of their own (not on drive C).
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/dos/data_files.cpp PROPERTIES
  COMPILE_DEFINITIONS "PIXMORA_INSTALL_DATADIR=\"/pixmora\"")
set_target_properties(pixmora PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIXMORA_WEB_OUT})
target_link_options(pixmora PRIVATE
  -sENVIRONMENT=web
  # The editor's waits (key reads, delays) give the browser its turn.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=['pixmora_web_sleep','pixmora_web_wait_for_input','pixmora_web_mount_drive','pixmora_web_keep_drive','pixmora_web_refresh_drive','pixmora_web_free_bytes']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  # (SHELL: keeps each option beside its file: CMake drops repeated options.)
  "SHELL:--js-library ${web_dir}/library_drive.js"
  "SHELL:--js-library ${web_dir}/library_pixmora.js"
  "SHELL:--js-library ${PIXMORA_TYPABLE_TABLE}"
  --embed-file ${PIXMORA_SPRITE_FILE}@/pixmora/PMAUX.PM)
set_property(TARGET pixmora APPEND PROPERTY LINK_DEPENDS ${web_dir}/library_drive.js ${web_dir}/library_pixmora.js
             ${PIXMORA_TYPABLE_TABLE} ${PIXMORA_SPRITE_FILE})

# The page itself: kept in the tree, copied beside the program.
set(page_outputs)
foreach(page_file index.html page.js page.css)
  add_custom_command(OUTPUT ${PIXMORA_WEB_OUT}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/${page_file} ${PIXMORA_WEB_OUT}/${page_file}
    DEPENDS ${web_dir}/${page_file}
    VERBATIM)
  list(APPEND page_outputs ${PIXMORA_WEB_OUT}/${page_file})
endforeach()
# The tab's icon is the desktop icon the host build drew.
set(icon ${PIXMORA_HOST_BUILD}/icons/pixmora-48.png)
add_custom_command(OUTPUT ${PIXMORA_WEB_OUT}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${PIXMORA_WEB_OUT}/favicon.png
  DEPENDS ${icon}
  VERBATIM)
list(APPEND page_outputs ${PIXMORA_WEB_OUT}/favicon.png)
add_custom_target(pixmora_page ALL DEPENDS ${page_outputs})
