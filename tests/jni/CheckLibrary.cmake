# cmake -DLIBRARY=... -DEXPORTS=... -DNM=... -DREADELF=... -P CheckLibrary.cmake
# Checks the shipped phone library: it exports exactly the symbols listed in
# EXPORTS (the native methods and JNI_OnLoad), needs neither fontconfig nor
# a deflate library (libdeflate, ISA-L) nor any window or event function,
# binds every symbol at load with read-only relocations after it, has its
# segments aligned to 16 KiB and is stripped, with its debugging
# information in LIBRARY.debug.
set(failures 0)
macro(fail what)
  message(SEND_ERROR "${what}")
  math(EXPR failures "${failures} + 1")
endmacro()

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The last word of each line of nm's output: the symbol's name.
function(symbols out)
  run(text ${NM} ${ARGN} ${LIBRARY})
  string(REGEX MATCHALL "[^ \n]+\n" names "${text}")
  list(TRANSFORM names STRIP)
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

symbols(exported -D --defined-only)
file(STRINGS ${EXPORTS} expected)
list(SORT expected)
if(NOT exported STREQUAL expected)
  string(REPLACE ";" "\n  " shown "${exported}")
  fail("the library exports other symbols than ${EXPORTS}:\n  ${shown}")
endif()

symbols(needed -D --undefined-only)
foreach(name ${needed})
  if(name MATCHES "^(Fc|libdeflate_|isal_|crc32_gzip|SDL_CreateWindow|SDL_PollEvent|SDL_WaitEvent|SDL_PumpEvents)")
    fail("the library needs ${name}, which only a desktop has")
  endif()
endforeach()

run(dynamic ${READELF} -dW ${LIBRARY})
if(dynamic MATCHES "NEEDED[^\n]*(fontconfig|deflate|isal)")
  fail("the library needs lib${CMAKE_MATCH_1}")
endif()
if(NOT dynamic MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT dynamic MATCHES "FLAGS_1[^\n]* NOW")
  fail("the library is not linked with -z now")
endif()

run(segments ${READELF} -lW ${LIBRARY})
if(NOT segments MATCHES "GNU_RELRO")
  fail("the library has no read-only relocation segment")
endif()
string(REGEX MATCHALL "\n *LOAD [^\n]*" loads "${segments}")
if(NOT loads)
  fail("the library has no loadable segment")
endif()
foreach(load ${loads})
  if(NOT load MATCHES "0x4000$")
    fail("a segment is not aligned to 16 KiB: ${load}")
  endif()
endforeach()

run(sections ${READELF} -SW ${LIBRARY})
if(sections MATCHES "\\.symtab|\\.debug_")
  fail("the library is not stripped")
endif()
if(NOT sections MATCHES "\\.gnu_debuglink" OR NOT EXISTS ${LIBRARY}.debug)
  fail("the library's debugging information is not kept in ${LIBRARY}.debug")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks failed")
endif()
message(STATUS "${LIBRARY}: exports, needs and links as a phone library should")
