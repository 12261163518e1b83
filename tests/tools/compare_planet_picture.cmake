# Regenerates the planet picture and compares its pixels with the committed
# one (ImageMagick's compare: the count of differing pixels must be 0). The
# generator is deterministic, so any difference means the two have drifted.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "planet_picture failed: ${status}")
endif()
find_program(COMPARE compare REQUIRED)
execute_process(COMMAND ${COMPARE} -metric AE ${COMMITTED} ${OUTPUT} null:
                RESULT_VARIABLE status ERROR_VARIABLE differing)
if(NOT status EQUAL 0 OR NOT differing STREQUAL "0")
  message(FATAL_ERROR "resources/planet5.png differs from what tools/planet_picture makes now: ${differing} pixels")
endif()
