# RINKMASH_SANITIZE=ON builds everything of ours with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow too). Any report stops the program with an error, so a test that triggers one
# fails. At -O1 with line tables only (-g1) the build takes a third less than at -O2 -g and the run
# stays short; the frame pointers and the line tables give whole stacks with file and line.
option(RINKMASH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(RINKMASH_SANITIZE)
  set(RINKMASH_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${RINKMASH_SANITIZE_FLAGS} -O1 -g1)
  add_link_options(${RINKMASH_SANITIZE_FLAGS})
  # Into every target defined after this, so every program of the folder keeps its libraries loaded.
  add_library(sanitizer_keep_libraries OBJECT ${PROJECT_SOURCE_DIR}/src/sanitizer/KeepLibrariesLoaded.cpp)
  link_libraries(sanitizer_keep_libraries)
endif()
