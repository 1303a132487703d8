# Instrumented builds. Both options compile every target of the build (the library, the tests, the
# demo) with the same flags, so that no uninstrumented object of ours hides a report.
#   GLEANER_SANITIZE     AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer;
#                        undefined behaviour stops the program like a memory error does.
#   GLEANER_BUILD_FUZZ   the same sanitizers plus libFuzzer's coverage instrumentation, and the
#                        fuzz targets of fuzz/; needs clang (CMAKE_CXX_COMPILER=clang++).

set(_gleaner_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)

if(GLEANER_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLEANER_BUILD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${_gleaner_sanitizers})
  add_link_options(-fsanitize=address,undefined)
elseif(GLEANER_SANITIZE)
  add_compile_options(${_gleaner_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()
