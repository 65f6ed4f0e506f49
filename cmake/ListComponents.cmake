# Writes the authoring reference the program prints: cmake -DMAGAZINE=<program> -DOUTPUT=<file> -P this
# (-DEMULATOR=<command> runs a cross-built program under that emulator; its words joined by '|')
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
execute_process(COMMAND ${EMULATOR} ${MAGAZINE} --list-components OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "magazine --list-components failed: ${result}")
endif()
