# Precompiled headers. The headers that most files include (the standard library, Qt's core, GUI and
# widget classes, nlohmann-json; GoogleTest and GoogleMock for tests) are compiled once per kind of
# target, in a carrier target that every target of that kind reuses:
#   norva_pch_code   the folder libraries and the benchmarks (the build's own flags)
#   norva_pch_tests  the test binaries
# A target that reuses one must compile with the same flags, or GCC falls back to the plain headers.
# NORVA_PRECOMPILED_HEADERS=OFF builds without them (tools that read each file alone).
option(NORVA_PRECOMPILED_HEADERS "Compile the common headers once per kind of target" ON)

# Test code has no speed to lose: no optimiser, which also keeps its large files quick to compile.
# Its debug info is line tables only (-g1): a failing test's backtrace still names every function,
# file and line, and the test programs compile and link with a fraction of the DWARF.
set(NORVA_TEST_COMPILE_OPTIONS -O0 -g1)

set(NORVA_PCH_COMMON
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
  <utility> <vector>
  <QApplication> <QColor> <QCoreApplication> <QHBoxLayout> <QImage> <QLabel> <QObject> <QPainter>
  <QPointer> <QPushButton> <QString> <QTimer> <QVBoxLayout> <QWidget>
  <nlohmann/json.hpp>)

if(NORVA_PRECOMPILED_HEADERS)
  # The compiler cache takes a compile that uses a precompiled header only when GCC names the header
  # in its preprocessed output.
  if(NORVA_CCACHE)
    add_compile_options(-fpch-preprocess)
  endif()
  # Some libraries' flags ask for -pthread (which defines _REENTRANT) and a header made without it
  # would be refused there: every file compiles as threaded code, as the Qt programs are.
  add_compile_options(-pthread)

  # GCC refuses a precompiled header made with a macro that the reusing file lacks, so the code
  # carrier defines only what every library has (Qt Core's macros) and finds the GUI and widget
  # headers by their folders alone.
  add_library(norva_pch_code OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledCarrier.cpp)
  target_link_libraries(norva_pch_code PRIVATE Qt6::Core nlohmann_json::nlohmann_json)
  target_include_directories(norva_pch_code PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(norva_pch_code PRIVATE ${NORVA_PCH_COMMON})

  if(BUILD_TESTING)
    add_library(norva_pch_tests OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledCarrier.cpp)
    target_link_libraries(norva_pch_tests PRIVATE GTest::gmock Qt6::Widgets nlohmann_json::nlohmann_json)
    target_compile_options(norva_pch_tests PRIVATE ${NORVA_TEST_COMPILE_OPTIONS})
    target_precompile_headers(norva_pch_tests PRIVATE ${NORVA_PCH_COMMON} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endif()

# Compiles `target` as its kind ("code" or "tests") compiles, with that kind's precompiled headers.
function(norva_use_precompiled target kind)
  if(kind STREQUAL "tests")
    target_compile_options(${target} PRIVATE ${NORVA_TEST_COMPILE_OPTIONS})
  endif()
  if(NORVA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM norva_pch_${kind})
    if(kind STREQUAL "tests")
      norva_moc_list_without_precompiled(${target})
    endif()
  endif()
endfunction()

# The moc list that AUTOMOC compiles for `target` (mocs_compilation.cpp) holds only the moc files of
# its headers. Tests and benchmarks keep their Qt classes in .cpp files, so theirs is empty: loading
# the precompiled header would be all its cost.
function(norva_moc_list_without_precompiled target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
