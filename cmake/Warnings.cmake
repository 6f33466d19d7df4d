# corvanel_warnings(<target> [CONVERSION]): the project's warning set; CONVERSION adds
# -Wconversion for layers where a silent narrowing is a real bug.
function(corvanel_warnings target)
  cmake_parse_arguments(ARG "CONVERSION" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(ARG_CONVERSION)
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
  endif()
  if(CORVANEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# corvanel_library(<name> <folder-relative-to-root> [CONVERSION] LINKS ...): a static library
# made of every source in its folder (and platform/posix below it).
function(corvanel_library name)
  cmake_parse_arguments(ARG "CONVERSION" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # A layer that holds nothing yet stays linkable, so the layers below it can grow first.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_CONVERSION)
    corvanel_warnings(${name} CONVERSION)
  else()
    corvanel_warnings(${name})
  endif()
endfunction()
