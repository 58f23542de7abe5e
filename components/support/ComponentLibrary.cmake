# What every stand-in component library needs: reference counting, the class table behind
# "DllGetClassObject", and files found beside the library. Included by each library's folder.
include_guard(GLOBAL)

add_library(mardle_component_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ComponentClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentFiles.cpp
)
target_link_libraries(mardle_component_support PUBLIC mardle_core mardle_interfaces ${CMAKE_DL_LIBS})
set_target_properties(mardle_component_support PROPERTIES CXX_VISIBILITY_PRESET hidden)
# Unique symbols would keep a library loaded for good; the loaders unload what they load.
# Only GCC makes them (and knows the option).
target_compile_options(mardle_component_support PUBLIC $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

# A stand-in library <target>.so in `folder` that exports only its creation function.
# Every symbol of it is resolved when it is linked; but clang's sanitizer runtime lives in
# the program alone, and a library leaves those symbols to the program.
function(mardle_add_component_library target folder)
  add_library(${target} SHARED ${ARGN})
  target_link_libraries(${target} PRIVATE mardle_component_support)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (MARDLE_SANITIZE OR MARDLE_FUZZ)))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${folder})
endfunction()
