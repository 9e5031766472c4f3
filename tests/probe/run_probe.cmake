# Runs one case of probe_cases.cmake: the built keldan-probe against the stand-in's simulated
# fleet, in a folder of the case's own that is also its temporary folder. Checks the exit code,
# the lines the output must hold and must not, the files the run wrote, and that no password
# of the fleet (nor the case's own secret) appears anywhere in the output.
#
# Under wine a Windows program gets wine's own temporary folder whatever TMP says, so there the
# files of TEMP_FILES are looked for in the wine prefix's temporary folder, emptied of them
# first.
#
#   cmake -DPROBE=<keldan-probe> -DCASE=<name> -DWORK=<folder> [-DEMULATOR=<wine>]
#         -P run_probe.cmake
cmake_minimum_required(VERSION 3.25)

# Every password the fleet knows: none may be printed.
set(fleet_passwords Lobby-7281 Vault-4410 Junction-3307 Aisle-5120 Porch-1184 Wall-9021
                    Bins-2209 Cam-4410)

# A function, not a macro: a macro would read the escapes of the expressions a second time.
set(found_case FALSE)
function(probe_case name)
  if("${name}" STREQUAL "${CASE}")
    set(keys EXIT ARGS ENV EXPECT REJECT FILES TEMP_FILES SECRETS)
    cmake_parse_arguments(PARSE_ARGV 1 case "" "EXIT"
                          "ARGS;ENV;EXPECT;REJECT;FILES;TEMP_FILES;SECRETS")
    set(found_case TRUE PARENT_SCOPE)
    foreach(key IN LISTS keys)
      set(case_${key} "${case_${key}}" PARENT_SCOPE)
    endforeach()
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/probe_cases.cmake)
if(NOT found_case)
  message(FATAL_ERROR "no probe case ${CASE}")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tmp")
# The case's folder is its temporary folder, on Linux and (through TMP and TEMP) on Windows.
set(ENV{TMPDIR} "${WORK}/tmp")
set(ENV{TMP} "${WORK}/tmp")
set(ENV{TEMP} "${WORK}/tmp")
unset(ENV{KELDAN_PASSWORD})
unset(ENV{KELDAN_TRACE})  # the output checks are of untraced runs
foreach(assignment IN LISTS case_ENV)
  string(REGEX MATCH "^([^=]+)=(.*)$" ignored "${assignment}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
set(temporary "${WORK}/tmp")
if(EMULATOR AND DEFINED ENV{WINEPREFIX})
  file(GLOB temporary LIST_DIRECTORIES TRUE "$ENV{WINEPREFIX}/drive_c/users/*/Temp")
  list(FILTER temporary EXCLUDE REGEX "/Public/")
endif()
foreach(pattern IN LISTS case_TEMP_FILES)
  file(GLOB stale "${temporary}/${pattern}")
  if(stale)
    file(REMOVE ${stale})
  endif()
endforeach()
string(TIMESTAMP year "%Y")
set(arguments)
foreach(argument IN LISTS case_ARGS)
  string(REPLACE "@WORK@" "${WORK}" argument "${argument}")
  list(APPEND arguments "${argument}")
endforeach()

execute_process(COMMAND ${EMULATOR} "${PROBE}" ${arguments}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE standard_output
                ERROR_VARIABLE standard_error
                TIMEOUT 300)
set(output "${standard_output}${standard_error}")
string(REPLACE "\r" "" output "${output}")
file(WRITE "${WORK}/output.txt" "${output}")

set(problems)
if(NOT "${exit_code}" STREQUAL "${case_EXIT}")
  list(APPEND problems "exit code ${exit_code}, not ${case_EXIT}")
endif()
foreach(pattern IN LISTS case_EXPECT)
  string(REPLACE "@YEAR@" "${year}" pattern "${pattern}")
  if(NOT output MATCHES "${pattern}")
    list(APPEND problems "no line matches: ${pattern}")
  endif()
endforeach()
foreach(pattern IN LISTS case_REJECT)
  if(output MATCHES "${pattern}")
    list(APPEND problems "a line matches what must not be there: ${pattern}")
  endif()
endforeach()
foreach(secret IN LISTS fleet_passwords case_SECRETS)
  string(FIND "${output}" "${secret}" at)
  if(NOT at EQUAL -1)
    list(APPEND problems "a password is printed: ${secret}")
  endif()
endforeach()
set(expected_files)
foreach(pattern IN LISTS case_FILES)
  list(APPEND expected_files "${WORK}/${pattern}")
endforeach()
foreach(pattern IN LISTS case_TEMP_FILES)
  list(APPEND expected_files "${temporary}/${pattern}")
endforeach()
foreach(pattern IN LISTS expected_files)
  file(GLOB written "${pattern}")
  set(nonempty FALSE)
  foreach(file IN LISTS written)
    file(SIZE "${file}" size)
    if(size GREATER 0)
      set(nonempty TRUE)
    endif()
  endforeach()
  if(NOT nonempty)
    list(APPEND problems "no file written: ${pattern}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " shown)
  list(JOIN arguments " " command)
  message(FATAL_ERROR "keldan-probe ${command}:\n  ${shown}\n--- output ---\n${output}")
endif()
