# Each folder of a layer is one static library ("module") with its own CMakeLists.txt, whose DEPS
# name the modules its files include. A module builds and tests with only what it names, with one
# exception: veske's engine, levels, screen and window include each other and build only together
# (engine/CMakeLists.txt says why). A layer (platform, baseutils, veske, rinkmash) is an interface
# target over its modules.

set(RINKMASH_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)

# Adds every immediate sub-folder of the current source folder that has a CMakeLists.txt.
function(rinkmash_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# rinkmash_module(<target> LAYER <layer> [DEPS <targets...>])
# Builds every .cpp below the current folder into a static library.
function(rinkmash_module target)
  cmake_parse_arguments(M "" "LAYER" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    target_compile_options(${target} PRIVATE ${RINKMASH_WARNINGS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  if(M_LAYER)
    set_property(GLOBAL APPEND PROPERTY RINKMASH_LAYER_${M_LAYER} ${target})
  endif()
endfunction()

# Creates the interface target of a layer from the modules registered under it.
function(rinkmash_layer layer)
  get_property(mods GLOBAL PROPERTY RINKMASH_LAYER_${layer})
  add_library(${layer} INTERFACE)
  target_link_libraries(${layer} INTERFACE ${mods})
endfunction()

# rinkmash_tests(<name> [LABEL unit|e2e|soak] [DEPS <targets...>])
# One test executable from every .cpp in the current folder of tests/. Those that are not unit tests
# are also built by the target `e2e_programs`.
function(rinkmash_tests name)
  cmake_parse_arguments(T "" "LABEL" "DEPS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(test_${name} PRIVATE ${RINKMASH_WARNINGS})
  target_compile_definitions(test_${name} PRIVATE RINKMASH_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                             RINKMASH_BUILD_DATA="${RINKMASH_DATA_DIR}")
  # PROPERTIES is a flat list, so a ';' inside ENVIRONMENT would split it: one variable each.
  if(NOT T_LABEL STREQUAL unit)
    set_property(GLOBAL APPEND PROPERTY RINKMASH_E2E_PROGRAMS test_${name})
  endif()
  gtest_discover_tests(test_${name} PROPERTIES LABELS ${T_LABEL}
                       ENVIRONMENT SDL_VIDEODRIVER=offscreen
                       ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
                       DISCOVERY_TIMEOUT 60)
endfunction()

# rinkmash_bench(<name> DEPS <targets...>): one benchmark executable from the current folder.
function(rinkmash_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_options(bench_${name} PRIVATE ${RINKMASH_WARNINGS})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()
