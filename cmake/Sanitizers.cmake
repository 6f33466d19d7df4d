# The sanitizer build instruments everything, the libraries included, so that a fault
# inside the framework is reported where it happens.
if(CORVANEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer, so it is a build of its own.
if(CORVANEL_TSAN)
  if(CORVANEL_SANITIZE OR CORVANEL_FUZZ)
    message(FATAL_ERROR "CORVANEL_TSAN excludes CORVANEL_SANITIZE and CORVANEL_FUZZ")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Fuzzing instruments the libraries for coverage; the fuzz targets link the fuzzer itself.
if(CORVANEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
