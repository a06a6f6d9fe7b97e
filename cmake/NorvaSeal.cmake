# Sealing a bundle at build time: after <target> is built, tools/norva-seal writes
# "<bundle dir>/Contents/_CodeSignature/CodeResources" with the SHA-256 of every file in the bundle.
#
#   norva_seal_bundle(<target> <bundle dir> [NESTED <targets...>])
#
# NESTED names targets that lay out files inside the bundle (effects inside a saver): they are built
# before <target>, and a new build of one of them relinks <target>, so the seal is written again.
# The seal is written when <target> is linked; a build that changes only copied files (resources)
# leaves it unchanged until <target> is linked again, so keep such files among the target's
# LINK_DEPENDS (norva_plugin_bundle's layout) to have them resealed. Call it after the bundle's
# norva_plugin_bundle: the seal then covers the binary as stripped of its debug info.
function(norva_seal_bundle target bundle_dir)
  cmake_parse_arguments(ARG "" "" "NESTED" ${ARGN})
  add_dependencies(${target} norva-seal)
  foreach(nested ${ARG_NESTED})
    add_dependencies(${target} ${nested})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${nested}>")
  endforeach()
  get_filename_component(bundle_name "${bundle_dir}" NAME)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND $<TARGET_FILE:norva-seal> "${bundle_dir}"
                     COMMENT "Sealing ${bundle_name}" VERBATIM)
endfunction()
