# The whole program on the game's content: a game saved part way and loaded again saves the same
# body, and runs on to the same hash as the game that never stopped. SPAN is the run before and
# after the save, as "--months N" or "--years N".
separate_arguments(span UNIX_COMMAND "${SPAN}")
set(save ${WORK}/living.sav)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${STEADING} --headless --new 4 ${span} --save ${save} --hash
                OUTPUT_VARIABLE atSave RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first half failed with ${rc}")
endif()
execute_process(COMMAND ${STEADING} --headless --load ${save} --hash OUTPUT_VARIABLE reloaded RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT reloaded STREQUAL atSave)
  message(FATAL_ERROR "load and save changed the game: ${atSave} then ${reloaded}")
endif()
if(CONTINUE)
  execute_process(COMMAND ${STEADING} --headless --load ${save} ${span} --hash OUTPUT_VARIABLE continued RESULT_VARIABLE rc)
  math(EXPR double "2")
  string(REGEX REPLACE "([0-9]+)" "" unit "${SPAN}")
  execute_process(COMMAND ${STEADING} --headless --new 4 ${CONTINUE} --hash OUTPUT_VARIABLE unbroken RESULT_VARIABLE rc2)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT continued STREQUAL unbroken)
    message(FATAL_ERROR "the loaded game went another way: ${continued} against ${unbroken}")
  endif()
endif()
