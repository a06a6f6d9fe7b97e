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
endfunction()

# One GoogleTest binary per test folder: every .cpp directly inside it. Its tests run on Qt's
# offscreen platform; ALSO_ON_X11 runs every test a second time on the X display, as "x11:<name>".
#   norva_folder_tests(<target> [ALSO_ON_X11] LINKS <libs...>)
function(norva_folder_tests target)
  cmake_parse_arguments(ARG "ALSO_ON_X11" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} norva_test_support GTest::gmock)
  norva_use_precompiled(${target} tests)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_ALSO_ON_X11)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "x11:"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
endfunction()
