# Copies the faces the game's font names map to (see src/game/assets/AssetList.cpp) from Debian's
# font packages (fonts-bebas-neue, fonts-comfortaa, fonts-dejavu-core) into the package.

set(RINKMASH_FONT_FILES BebasNeue-Bold.otf Comfortaa-Bold.ttf DejaVuSans.ttf DejaVuSans-Bold.ttf)

function(rinkmash_copy_fonts out_var)
  set(outputs)
  foreach(name IN LISTS RINKMASH_FONT_FILES)
    string(MAKE_C_IDENTIFIER ${name} var)
    find_file(RINKMASH_FONT_${var} ${name}
              PATHS /usr/share/fonts
              PATH_SUFFIXES opentype/bebas-neue truetype/comfortaa truetype/dejavu
              NO_DEFAULT_PATH)
    if(NOT RINKMASH_FONT_${var})
      message(FATAL_ERROR "Font ${name} not found: run scripts/install-deps "
                          "(fonts-bebas-neue, fonts-comfortaa, fonts-dejavu-core)")
    endif()
    set(dst ${RINKMASH_DATA_DIR}/fonts/${name})
    add_custom_command(
      OUTPUT ${dst}
      COMMAND ${CMAKE_COMMAND} -E copy ${RINKMASH_FONT_${var}} ${dst}
      DEPENDS ${RINKMASH_FONT_${var}}
      COMMENT "Copying font ${name}"
      VERBATIM)
    list(APPEND outputs ${dst})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
