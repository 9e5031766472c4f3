# The export list feeds the linker's export rules and the checks of the export table.
#
# On ELF a name with "@@" reads as a symbol version, so the decorated name of
# SDK_SendTalkData is linked under a placeholder of the same length and renamed in the
# dynamic string table after the link (tools/elf).
set(KELDAN_EXPORT_LIST ${PROJECT_SOURCE_DIR}/src/exports/exports.list)
set(KELDAN_DECORATED_NAME "?SDK_SendTalkData@@YA_J_JPEBD_K@Z")
set(KELDAN_DECORATED_PLACEHOLDER "SDK_SendTalkData__decorated__name")

file(STRINGS ${KELDAN_EXPORT_LIST} keldan_export_lines)
set(KELDAN_EXPORT_NAMES "")
foreach(line IN LISTS keldan_export_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  list(APPEND KELDAN_EXPORT_NAMES "${line}")
endforeach()
list(LENGTH KELDAN_EXPORT_NAMES keldan_export_count)
if(NOT keldan_export_count EQUAL 115)
  message(FATAL_ERROR "the export list holds ${keldan_export_count} names, not 115")
endif()
string(LENGTH "${KELDAN_DECORATED_NAME}" keldan_decorated_length)
string(LENGTH "${KELDAN_DECORATED_PLACEHOLDER}" keldan_placeholder_length)
if(NOT keldan_decorated_length EQUAL keldan_placeholder_length)
  message(FATAL_ERROR "the placeholder must be as long as the decorated name")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELDAN_EXPORT_LIST})

# Writes a generated file only when its text changed, so that builds stay incremental.
function(keldan_write_if_changed path text)
  file(WRITE ${path}.new "${text}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# The names as linked: the decorated one under its placeholder.
function(keldan_linked_export_names out)
  set(names "")
  foreach(name IN LISTS KELDAN_EXPORT_NAMES)
    if(name STREQUAL KELDAN_DECORATED_NAME)
      list(APPEND names "${KELDAN_DECORATED_PLACEHOLDER}")
    else()
      list(APPEND names "${name}")
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# A C++ include file with the exported names as string literals, for the tests.
function(keldan_write_export_names_include path)
  set(text "// Made by the build from src/exports/exports.list.\n")
  foreach(name IN LISTS KELDAN_EXPORT_NAMES)
    string(APPEND text "\"${name}\",\n")
  endforeach()
  keldan_write_if_changed(${path} "${text}")
endfunction()

# GNU ld version script: exactly the listed names, everything else local.
function(keldan_write_version_script path)
  keldan_linked_export_names(names)
  set(text "/* Made by the build from src/exports/exports.list. */\n{\n  global:\n")
  foreach(name IN LISTS names)
    string(APPEND text "    ${name};\n")
  endforeach()
  string(APPEND text "  local: *;\n};\n")
  keldan_write_if_changed(${path} "${text}")
endfunction()

# Windows .def file: exactly the listed names; the decorated one names the placeholder symbol.
function(keldan_write_def_file path)
  set(text "; Made by the build from src/exports/exports.list.\nLIBRARY Keldan.dll\nEXPORTS\n")
  foreach(name IN LISTS KELDAN_EXPORT_NAMES)
    if(name STREQUAL KELDAN_DECORATED_NAME)
      string(APPEND text "    ${name} = ${KELDAN_DECORATED_PLACEHOLDER}\n")
    else()
      string(APPEND text "    ${name}\n")
    endif()
  endforeach()
  keldan_write_if_changed(${path} "${text}")
endfunction()
