# Puts the faces the game's font names map to (see src/game/assets/AssetList.cpp) from Debian's
# font packages (fonts-bebas-neue, fonts-comfortaa, fonts-dejavu-core) into the package, cut down by
# fontTools' pyftsubset (package fonttools) to the characters the game can show: the scripts of its
# ten languages and common punctuation, plus every character of the language files. Hinting, layout
# features and names stay as they are; the same inputs give the same bytes.

set(RINKMASH_FONTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RINKMASH_FONT_FILES BebasNeue-Bold.otf Comfortaa-Bold.ttf DejaVuSans.ttf DejaVuSans-Bold.ttf)
# Basic Latin, Latin-1, Latin Extended-A, the Romanian commas of Latin Extended-B, Greek, Cyrillic,
# dashes, quotes and ellipsis, per mille and guillemets, the euro, trade mark, arrows, minus,
# multiplication sign and the replacement character.
set(RINKMASH_FONT_UNICODES
    "U+0020-007E,U+00A0-017F,U+0218-021B,U+0370-03FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD")

function(rinkmash_copy_fonts out_var)
  find_program(RINKMASH_PYFTSUBSET pyftsubset)
  if(NOT RINKMASH_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset not found: run scripts/install-deps (fonttools)")
  endif()
  file(GLOB locale_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/locale/*/locale.txt)
  list(SORT locale_files)
  # Every language's text in one file, for --text-file.
  set(all_text ${CMAKE_CURRENT_BINARY_DIR}/font-text.txt)
  add_custom_command(
    OUTPUT ${all_text}
    COMMAND ${CMAKE_COMMAND} -DOUT=${all_text} "-DIN=${locale_files}" -P ${RINKMASH_FONTS_DIR}/ConcatText.cmake
    DEPENDS ${locale_files} ${RINKMASH_FONTS_DIR}/ConcatText.cmake
    COMMENT "Collecting the characters of the language files"
    VERBATIM)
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
      COMMAND ${CMAKE_COMMAND} -E make_directory ${RINKMASH_DATA_DIR}/fonts
      COMMAND ${RINKMASH_PYFTSUBSET} ${RINKMASH_FONT_${var}} --unicodes=${RINKMASH_FONT_UNICODES}
              --text-file=${all_text} --layout-features=* --name-IDs=* --name-languages=* --notdef-outline
              --output-file=${dst}
      DEPENDS ${RINKMASH_FONT_${var}} ${all_text}
      COMMENT "Subsetting font ${name}"
      VERBATIM)
    list(APPEND outputs ${dst})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
