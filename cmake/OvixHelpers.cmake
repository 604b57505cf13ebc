# Adds every folder below the current source folder that brings its own CMakeLists.txt,
# in name order: tests/, bench/ and fuzz/ keep one such folder per area.
function(ovix_add_area_folders)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT areas)
  foreach(area ${areas})
    if(IS_DIRECTORY ${area} AND EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
