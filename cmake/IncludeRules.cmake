# The floors of the code, checked on every build (and by ctest as include_rules): a file may
# only include what lies on its own floor or below. Run as a script:
#   cmake -DSOURCE_DIR=<repository> [-DSTAMP=<file>] -P cmake/IncludeRules.cmake
# Each rule is a folder, the folders its quoted includes may come from ("*" for any), the
# folders they must not come from, and whether Qt headers are refused.

set(rules
  # folder    allowed           refused    no Qt
  "core       core,platform     -          qt"
  "table      table,core,platform -        qt"
  "widgets    *                 game       -"
  "view       *                 game       -"
)

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "IncludeRules.cmake: SOURCE_DIR is not set")
endif()

set(broken "")
foreach(rule IN LISTS rules)
  string(REGEX REPLACE " +" ";" fields "${rule}")
  list(GET fields 0 folder)
  list(GET fields 1 allowed)
  list(GET fields 2 refused)
  list(GET fields 3 qt)
  string(REPLACE "," ", " allowed_text "${allowed}")
  string(REPLACE "," ";" allowed "${allowed}")
  string(REPLACE "," ";" refused "${refused}")
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
        set(from "${CMAKE_MATCH_1}")
        if(NOT allowed STREQUAL "*" AND NOT from IN_LIST allowed)
          list(APPEND broken "${name}: ${line} (${folder}/ includes only from ${allowed_text})")
        elseif(from IN_LIST refused)
          list(APPEND broken "${name}: ${line} (${folder}/ never includes ${from}/)")
        endif()
      elseif(qt STREQUAL "qt" AND line MATCHES "#[ \t]*include[ \t]*<Q")
        list(APPEND broken "${name}: ${line} (${folder}/ includes no Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes that point upwards:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
