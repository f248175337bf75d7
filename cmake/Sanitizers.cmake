# Sanitizer flags apply to the whole tree so every library and test agrees.
if(ZANBECK_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()
if(ZANBECK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZANBECK_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(ZANBECK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC reports uninitialised values inside libstdc++ (std::regex,
  # std::function) that exist only in its instrumented code.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
