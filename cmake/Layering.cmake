# The floors of the code: include rules checked on every build, and libraries whose link
# line must hold no Qt.

set(MARDLE_INCLUDE_RULES ${CMAKE_SOURCE_DIR}/cmake/IncludeRules.cmake)
file(GLOB_RECURSE mardle_ruled_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.h ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/table/*.h ${CMAKE_SOURCE_DIR}/table/*.cpp
  ${CMAKE_SOURCE_DIR}/widgets/*.h ${CMAKE_SOURCE_DIR}/widgets/*.cpp
  ${CMAKE_SOURCE_DIR}/view/*.h ${CMAKE_SOURCE_DIR}/view/*.cpp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/include_rules.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/include_rules.stamp
          -P ${MARDLE_INCLUDE_RULES}
  DEPENDS ${MARDLE_INCLUDE_RULES} ${mardle_ruled_sources}
  COMMENT "Checking that no include points upwards")
add_custom_target(mardle_include_rules ALL DEPENDS ${CMAKE_BINARY_DIR}/include_rules.stamp)
add_test(NAME include_rules COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${MARDLE_INCLUDE_RULES})

# mardle_check_no_qt_link(<target>...): stops the configuration when a target, or anything
# it links, links Qt. Called once every folder has added its targets.
function(mardle_check_no_qt_link)
  foreach(target IN LISTS ARGN)
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current MATCHES "^Qt[0-9]*::" OR current MATCHES "(^|/)libQt[0-9]")
        message(FATAL_ERROR "${target} links Qt (through ${current}); it must stay free of Qt")
      endif()
      if(TARGET ${current})
        get_target_property(linked ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS linked interface)
          if(item AND NOT item MATCHES "-NOTFOUND$")
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            list(APPEND pending ${item})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
