# Copies the demo folder twice the way the build does, with a setting made by hand in
# between: the setting must survive and a changed data file must be refreshed.
file(REMOVE_RECURSE ${WORK})
set(src ${WORK}/src)
set(dst ${WORK}/dst)
file(COPY ${SOURCE}/data/ DESTINATION ${src})
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -P ${SOURCE}/cmake/copy_demo_data.cmake
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dst}/HQDT284.ini OR NOT EXISTS ${dst}/lng/English.ini)
  message(FATAL_ERROR "the first copy failed")
endif()

file(APPEND ${dst}/HQDT284.ini "[Comms]\r\nDevice=/dev/pts/77\r\n")
file(READ ${dst}/HQDT284.ini before)
file(APPEND ${src}/lng/English.ini "; refreshed\r\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -P ${SOURCE}/cmake/copy_demo_data.cmake
                RESULT_VARIABLE rc)
file(READ ${dst}/HQDT284.ini after)
file(READ ${dst}/lng/English.ini lang)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second copy failed")
endif()
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the settings file was overwritten")
endif()
if(NOT lang MATCHES "; refreshed")
  message(FATAL_ERROR "a data file was not refreshed")
endif()
file(REMOVE_RECURSE ${WORK})
