cmake_minimum_required(VERSION 3.25)

# Fails unless the DLL exports exactly the three functions under the plain
# names the host looks up (C convention, no decoration) and needs no DLL but
# the system's own.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${DLL}")
endif()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]*\\[ *[0-9]+\\] [^\n]*\n)*" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${table}")
list(TRANSFORM entries REPLACE "^\\[ *[0-9]+\\] " "")
list(SORT entries)
set(expected ConvertObject GetFormat GetFormatApp)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${DLL} exports '${entries}', expected '${expected}'")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
list(TRANSFORM imports TOLOWER)
set(system_dlls kernel32.dll user32.dll advapi32.dll msvcrt.dll)
foreach(import IN LISTS imports)
  if(NOT import IN_LIST system_dlls)
    message(FATAL_ERROR "${DLL} needs ${import}, which the host's system does not provide")
  endif()
endforeach()

message(STATUS "${DLL} exports ${entries}; imports ${imports}")
file(TOUCH ${STAMP})
