# Copies every "*.effect" bundle of SOURCE into DESTINATION, keeping files that are already
# current, and removes entries of DESTINATION that SOURCE no longer has.
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P CopyEffects.cmake
file(MAKE_DIRECTORY "${DESTINATION}")
file(GLOB present LIST_DIRECTORIES true "${DESTINATION}/*")
foreach(entry IN LISTS present)
  get_filename_component(name "${entry}" NAME)
  if(NOT name MATCHES "\\.effect$" OR NOT IS_DIRECTORY "${SOURCE}/${name}")
    file(REMOVE_RECURSE "${entry}")
  endif()
endforeach()
file(GLOB bundles LIST_DIRECTORIES true "${SOURCE}/*.effect")
foreach(bundle IN LISTS bundles)
  if(IS_DIRECTORY "${bundle}")
    file(COPY "${bundle}" DESTINATION "${DESTINATION}")
  endif()
endforeach()
