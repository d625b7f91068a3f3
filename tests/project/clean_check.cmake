cmake_minimum_required(VERSION 3.20)
# `make clean` removes every tree that a make target builds: build/ (make build, run,
# test, memcheck), build-sanitize/ (SANITIZE=1) and build-bench/ (make bench), also
# when it is called with SANITIZE=1. Asked with -n, so nothing is removed.
set(trees build build-sanitize build-bench)
set(failures "")
foreach(variant "" "SANITIZE=1")
  execute_process(
    # The make that runs the tests must not hand its own flags and variables on.
    COMMAND "${CMAKE_COMMAND}" -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            "${MAKE}" -n -s -C "${SOURCE_DIR}" clean ${variant}
    OUTPUT_VARIABLE commands
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(APPEND failures "make -n clean ${variant} failed (${result}): ${errors}\n")
    continue()
  endif()
  # The words of the commands, so build/ is not found inside build-bench/.
  string(STRIP "${commands}" commands)
  string(REGEX REPLACE "[ \t\r\n]+" ";" words "${commands}")
  foreach(tree ${trees})
    list(FIND words "${tree}" at)
    if(at EQUAL -1)
      string(APPEND failures "make clean ${variant} leaves ${tree}/ behind: ${commands}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "make clean removes ${trees}")
