# Makes DESTINATION an exact copy of the folder SOURCE (files SOURCE no longer has are removed);
# with no SOURCE folder, DESTINATION is removed.
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P CopyFolder.cmake
file(REMOVE_RECURSE "${DESTINATION}")
if(IS_DIRECTORY "${SOURCE}")
  get_filename_component(parent "${DESTINATION}" DIRECTORY)
  get_filename_component(name "${DESTINATION}" NAME)
  file(MAKE_DIRECTORY "${parent}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
endif()
