# Unity builds: a target's .cpp files are compiled a few at a time in one unit each, so the headers
# they share are read and their inline code compiled once per unit instead of once per file. A file
# that includes Xlib, XCB or GLib headers compiles alone: their macros (None, Bool, Status, Success,
# signals) would reach the files after it in a shared unit. NORVA_UNITY_BUILD=OFF compiles every file
# alone (tools that read each file by itself, or a check that each file includes what it uses).
option(NORVA_UNITY_BUILD "Compile each target's files a batch at a time" ON)
set(NORVA_UNITY_BATCH_SIZE 16 CACHE STRING "Files in one unit of a unity build")

function(norva_compile_alone_what_includes_system_macros target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" system_includes REGEX "^#include <(X11|xcb|glib|gio)[/.]")
    if(system_includes)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Makes `target` a unity build when NORVA_UNITY_BUILD is on. The files that must compile alone are
# found once the folder's CMakeLists.txt is done, so sources added after this call count too.
#   norva_unity_build(<target>)
function(norva_unity_build target)
  if(NOT NORVA_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${NORVA_UNITY_BATCH_SIZE})
  # GCC warns of a class in an anonymous namespace used as the base of another (a test fixture and its
  # tests) unless the unit's own file defines it, which a file included into a unit never is.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # A deferred call reads its arguments' variables when it runs: the target's name goes in as text.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL norva_compile_alone_what_includes_system_macros [[${target}]])")
endfunction()

# One static library per source folder: every .cpp directly inside the folder, but those named
# after EXCLUDE (files the folder builds into a smaller library of its own).
#   norva_folder_library(<target> [EXCLUDE <files...>] LINKS <libs...>)
function(norva_folder_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  norva_use_precompiled(${target} code)
  norva_unity_build(${target})
endfunction()

# A static library of test helpers that several test binaries or benchmarks share, compiled once and
# as the tests are (it links what every test binary links).
#   norva_test_helpers(<target> SOURCES <cpp...> LINKS <libs...>)
function(norva_test_helpers target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} norva_test_support GTest::gmock)
  norva_use_precompiled(${target} tests)
  norva_unity_build(${target})
endfunction()

# One GoogleTest binary per test folder: every .cpp directly inside it, but those named after EXCLUDE
# (helpers the folder builds into a library of their own). Its tests run on Qt's offscreen platform;
# ALSO_ON_X11 runs every test a second time on the X display, as "x11:<name>".
#   norva_folder_tests(<target> [ALSO_ON_X11] [EXCLUDE <files...>] LINKS <libs...>)
function(norva_folder_tests target)
  cmake_parse_arguments(ARG "ALSO_ON_X11" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} norva_test_main norva_test_support GTest::gmock)
  norva_use_precompiled(${target} tests)
  norva_unity_build(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_ALSO_ON_X11)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "x11:"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
endfunction()
