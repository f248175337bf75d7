# zanbeck_add_subfolders(): adds every subfolder of the current source folder
# that has a CMakeLists.txt, in name order. Tools, tests, benchmarks and fuzz
# targets each live in a folder of their own.
function(zanbeck_add_subfolders)
  file(GLOB _entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${_entries})
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
