# Runs two programs (under EMULATOR) and fails unless they print the same.
#   cmake -DEMULATOR=... -DFIRST=... -DSECOND=... -P CompareOutputs.cmake
foreach(which FIRST SECOND)
  execute_process(COMMAND ${EMULATOR} ${${which}} OUTPUT_VARIABLE out_${which}
    RESULT_VARIABLE result_${which})
  if(NOT result_${which} EQUAL 0)
    message(FATAL_ERROR "${${which}} failed: ${result_${which}}")
  endif()
endforeach()
if(NOT out_FIRST STREQUAL out_SECOND)
  message(FATAL_ERROR "The outputs differ.\n${FIRST}:\n${out_FIRST}\n${SECOND}:\n${out_SECOND}")
endif()
message(STATUS "Both print:\n${out_FIRST}")
