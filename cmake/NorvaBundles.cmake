# Plug-in bundles laid out in the build tree as the loader expects them:
#   <OUTPUT_DIR>/<BundleName>/Contents/Info.plist            (XML, generated)
#   <OUTPUT_DIR>/<BundleName>/Contents/MacOS/<executable>    (the shared object)
#   <OUTPUT_DIR>/<BundleName>/Contents/Resources/<files>
#
#   norva_plugin_bundle(<target>
#     BUNDLE_NAME <Name.effect|Name.saver> IDENTIFIER <id> PRINCIPAL_CLASS <class>
#     [DISPLAY_NAME <name>] [OUTPUT_DIR <dir>] [EXTRA_INFO <xml of further keys and values>]
#     [RESOURCES <files...>] SOURCES <cpp... or $<TARGET_OBJECTS:lib>>)
#
# The executable is named after the bundle without its extension and links libNorvaScreenSaver with no
# undefined symbols left; it needs the library by its major version (libNorvaScreenSaver.so.<major>)
# and finds it through the build tree's run path. Add further libraries with
# target_link_libraries(<target> ...).
# OUTPUT_DIR defaults to the current build folder. The executable carries no debug info: that is
# kept beside the bundles (norva_split_debug below).
#
#   norva_split_debug(<target>)
# After <target> is linked, its debug info moves to <build>/debug/<target>.debug: the binary is
# stripped of it and names that file in its .gnu_debuglink (gdb: set debug-file-directory, or
# symbol-file). Runs before any seal of the bundle, which is written after it.

function(norva_plist_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(norva_plist_string_entry out key value)
  norva_plist_escape(escaped "${value}")
  set(${out} "  <key>${key}</key>\n  <string>${escaped}</string>\n" PARENT_SCOPE)
endfunction()

function(norva_split_debug target)
  set(debug_folder "${CMAKE_BINARY_DIR}/debug")
  set(binary "$<TARGET_FILE:${target}>")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${debug_folder}"
                     COMMAND ${CMAKE_OBJCOPY} --only-keep-debug "${binary}" "${debug_folder}/${target}.debug"
                     COMMAND ${CMAKE_STRIP} --strip-debug "${binary}"
                     COMMAND ${CMAKE_OBJCOPY} "--add-gnu-debuglink=${debug_folder}/${target}.debug" "${binary}"
                     COMMENT "Moving the debug info of ${target} to debug/${target}.debug" VERBATIM)
endfunction()

function(norva_plugin_bundle target)
  # PARSE_ARGV keeps the semicolons of XML entities ("&amp;") inside EXTRA_INFO.
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "BUNDLE_NAME;IDENTIFIER;PRINCIPAL_CLASS;DISPLAY_NAME;OUTPUT_DIR;EXTRA_INFO"
                        "RESOURCES;SOURCES")
  foreach(required BUNDLE_NAME IDENTIFIER PRINCIPAL_CLASS SOURCES)
    if(NOT ARG_${required})
      message(FATAL_ERROR "norva_plugin_bundle(${target}): ${required} is required")
    endif()
  endforeach()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  get_filename_component(executable "${ARG_BUNDLE_NAME}" NAME_WLE)
  set(bundle_dir "${ARG_OUTPUT_DIR}/${ARG_BUNDLE_NAME}")

  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE NorvaScreenSaver)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME "${executable}" LINKER_LANGUAGE CXX
    LIBRARY_OUTPUT_DIRECTORY "${bundle_dir}/Contents/MacOS")
  norva_split_debug(${target})

  set(entries "")
  norva_plist_string_entry(entry CFBundleIdentifier "${ARG_IDENTIFIER}")
  string(APPEND entries "${entry}")
  norva_plist_string_entry(entry CFBundleExecutable "${executable}")
  string(APPEND entries "${entry}")
  norva_plist_string_entry(entry CFBundleName "${executable}")
  string(APPEND entries "${entry}")
  if(ARG_DISPLAY_NAME)
    norva_plist_string_entry(entry CFBundleDisplayName "${ARG_DISPLAY_NAME}")
    string(APPEND entries "${entry}")
  endif()
  norva_plist_string_entry(entry CFBundlePackageType "BNDL")
  string(APPEND entries "${entry}")
  norva_plist_string_entry(entry CFBundleInfoDictionaryVersion "6.0")
  string(APPEND entries "${entry}")
  norva_plist_string_entry(entry CFBundleShortVersionString "${PROJECT_VERSION}")
  string(APPEND entries "${entry}")
  norva_plist_string_entry(entry NSPrincipalClass "${ARG_PRINCIPAL_CLASS}")
  string(APPEND entries "${entry}")
  if(ARG_EXTRA_INFO)
    string(APPEND entries "${ARG_EXTRA_INFO}\n")
  endif()

  set(staged_info "${CMAKE_CURRENT_BINARY_DIR}/${target}.Info.plist")
  # Written through a copy that changes only when the text does, so builds stay incremental.
  file(WRITE "${staged_info}.in"
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n${entries}</dict>\n</plist>\n")
  configure_file("${staged_info}.in" "${staged_info}" COPYONLY)

  set(outputs "${bundle_dir}/Contents/Info.plist")
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory "${bundle_dir}/Contents/Resources"
               COMMAND ${CMAKE_COMMAND} -E copy_if_different "${staged_info}" "${bundle_dir}/Contents/Info.plist")
  set(depends "${staged_info}")
  foreach(resource ${ARG_RESOURCES})
    get_filename_component(resource_path "${resource}" ABSOLUTE)
    get_filename_component(resource_name "${resource}" NAME)
    list(APPEND outputs "${bundle_dir}/Contents/Resources/${resource_name}")
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different "${resource_path}"
                                 "${bundle_dir}/Contents/Resources/${resource_name}")
    list(APPEND depends "${resource_path}")
  endforeach()
  add_custom_command(OUTPUT ${outputs} ${commands} DEPENDS ${depends}
                     COMMENT "Laying out ${ARG_BUNDLE_NAME}" VERBATIM)
  add_custom_target(${target}_bundle_files DEPENDS ${outputs})
  add_dependencies(${target} ${target}_bundle_files)
endfunction()
