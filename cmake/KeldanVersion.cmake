# The version has one source: the KELDAN_VERSION_ macros of include/keldan.h. Read before
# project(), which takes it as the project's version (KELDAN_VERSION here).
set(keldan_header ${CMAKE_CURRENT_LIST_DIR}/../include/keldan.h)
file(STRINGS ${keldan_header} keldan_version_lines
     REGEX "^#define KELDAN_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+ *$")
set(keldan_version_parts "")
foreach(part MAJOR MINOR PATCH)
  set(value "")
  foreach(line IN LISTS keldan_version_lines)
    if(line MATCHES "^#define KELDAN_VERSION_${part} +([0-9]+)")
      set(value ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(value STREQUAL "")
    message(FATAL_ERROR "include/keldan.h defines no KELDAN_VERSION_${part}")
  endif()
  list(APPEND keldan_version_parts ${value})
endforeach()
list(JOIN keldan_version_parts "." KELDAN_VERSION)
# A new number in the header configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keldan_header})
