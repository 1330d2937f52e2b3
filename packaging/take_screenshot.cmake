# One screenshot for the software centres: the headless runner's last screen
# after a key script, enlarged to the 4:3 shape.
#   cmake -DHEADLESS=... -DPICTURES=... -DDATA=PAK -DRECORDS=DIR -DSCRIPT=ARGS -DOUT=FILE.png -P take_screenshot.cmake
# SCRIPT is the runner's arguments (--keys ..., --stop-at ...) apart by "|".
string(REPLACE "|" ";" SCRIPT "${SCRIPT}")
file(REMOVE_RECURSE ${RECORDS})
file(MAKE_DIRECTORY ${RECORDS})
execute_process(COMMAND ${HEADLESS} --records ${RECORDS} --data ${DATA} ${SCRIPT} --screenshot ${OUT}.screen.png
                RESULT_VARIABLE status)
# 3: the keys ran out or the stop tick came, with the screen we want on show.
if(NOT status EQUAL 3)
  message(FATAL_ERROR "calcuvane-headless ${SCRIPT} ended with ${status}, not at the screen wanted")
endif()
execute_process(COMMAND ${PICTURES} screenshot ${OUT}.screen.png ${OUT} RESULT_VARIABLE status)
file(REMOVE_RECURSE ${RECORDS} ${OUT}.screen.png)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} could not be made")
endif()
