# The file manager's view of the editor's files: the shared MIME type of frame files
# and SET files (share/mime/packages/pixmora.xml), written here since its rules list
# every frame size, and the thumbnailer entry (share/thumbnailers/).
#
# Content decides, never the name alone, so an unrelated .pic is not claimed: a frame
# file begins with the memory-image mark, a data length that is a whole number of
# words of an image block (a multiple of 4), and the width and height words of a frame
# of at most 48 x 32; a SET file with the mark, the length 40 and a frame size that
# fits. A file whose length does not agree with its size is left to the thumbnailer,
# which makes no thumbnail of it.
set(PIXMORA_MIME_FILE ${CMAKE_BINARY_DIR}/mime/pixmora.xml)
set(sizes "")
foreach(h RANGE 1 32)
  foreach(w RANGE 1 48)
    math(EXPR value "${w} + 65536 * ${h}")
    string(APPEND sizes "          <match type=\"little32\" offset=\"7\" value=\"${value}\"/>\n")
  endforeach()
endforeach()
file(WRITE ${PIXMORA_MIME_FILE}.new "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">
  <mime-type type=\"image/x-pixmora-frame\">
    <comment>EGA sprite frame (BSAVE memory image)</comment>
    <generic-icon name=\"image-x-generic\"/>
    <magic priority=\"80\">
      <match type=\"byte\" offset=\"0\" value=\"0xfd\">
        <match type=\"little16\" offset=\"5\" value=\"0\" mask=\"0x3\">
${sizes}        </match>
      </match>
    </magic>
  </mime-type>
  <mime-type type=\"application/x-pixmora-set\">
    <comment>EGA sprite frame set description (SET file)</comment>
    <generic-icon name=\"image-x-generic\"/>
    <magic priority=\"80\">
      <match type=\"byte\" offset=\"0\" value=\"0xfd\">
        <match type=\"little16\" offset=\"5\" value=\"40\">
          <match type=\"little16\" offset=\"9\" value=\"0\" mask=\"0xffc0\">
            <match type=\"little16\" offset=\"11\" value=\"0\" mask=\"0xffc0\"/>
          </match>
        </match>
      </match>
    </magic>
  </mime-type>
</mime-info>
")
# Written only when it changed, so that the install does not see a new file each time.
file(COPY_FILE ${PIXMORA_MIME_FILE}.new ${PIXMORA_MIME_FILE} ONLY_IF_DIFFERENT)
install(FILES ${PIXMORA_MIME_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The thumbnailer entry names pixmora-convert, so it comes with it.
if(TARGET pixmora-convert)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/pixmora.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
endif()
