# The whole program on the game's content: a game saved part way loads and runs on (debug builds,
# and those configured with STEADING_CHECKS, check the town's invariants every month of both
# runs). SPAN is the run before the save and after the load ("--months 1"); CONTINUE, when given,
# is the whole span ("--years 6") whose unbroken run must end on the loaded game's hash. Loaded and
# asked for no game time, the save hashes and saves again as the game that wrote it.
#
# Awards won in one game are the player's for every later one, and a game's body holds the
# achievements still running: the saved-and-loaded pair keeps one award file, the unbroken run
# another, each starting empty.
separate_arguments(span UNIX_COMMAND "${SPAN}")
set(save ${WORK}/living.sav)
file(REMOVE_RECURSE ${WORK}/continued ${WORK}/asread ${WORK}/unbroken)
file(MAKE_DIRECTORY ${WORK})
set(ENV{STEADING_SAVE_DIR} ${WORK}/continued)
execute_process(COMMAND ${STEADING} --headless --new 4 ${span} --save ${save} --hash
                OUTPUT_VARIABLE atSave RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT atSave MATCHES "^hash [0-9a-f]+")
  message(FATAL_ERROR "the first half failed with ${rc}: ${atSave}")
endif()
# Asked for no game time, a loaded game is hashed and saved as it was read: not a step later.
string(REGEX MATCH "hash [0-9a-f]+" atSave "${atSave}")
set(ENV{STEADING_SAVE_DIR} ${WORK}/asread)
execute_process(COMMAND ${STEADING} --headless --load ${save} --months 0 --hash OUTPUT_VARIABLE asRead RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT asRead MATCHES "^${atSave}")
  message(FATAL_ERROR "the save loaded and hashed at once gave another hash (${rc}): ${asRead} against ${atSave}")
endif()
execute_process(COMMAND ${STEADING} --headless --load ${save} --save ${WORK}/again.sav RESULT_VARIABLE rc)
execute_process(COMMAND ${STEADING} --headless --load ${WORK}/again.sav --months 0 --hash OUTPUT_VARIABLE again
                RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT again MATCHES "^${atSave}")
  message(FATAL_ERROR "the save loaded and saved again at once holds another town (${rc}, ${rc2}): ${again} against ${atSave}")
endif()
set(ENV{STEADING_SAVE_DIR} ${WORK}/continued)
execute_process(COMMAND ${STEADING} --headless --load ${save} ${span} --hash OUTPUT_VARIABLE continued RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT continued MATCHES "^hash [0-9a-f]+")
  message(FATAL_ERROR "the loaded game failed with ${rc}: ${continued}")
endif()
if(CONTINUE)
  separate_arguments(whole UNIX_COMMAND "${CONTINUE}")
  set(ENV{STEADING_SAVE_DIR} ${WORK}/unbroken)
  execute_process(COMMAND ${STEADING} --headless --new 4 ${whole} --hash OUTPUT_VARIABLE unbroken RESULT_VARIABLE rc2)
  if(NOT rc2 EQUAL 0 OR NOT continued STREQUAL unbroken)
    message(FATAL_ERROR "the loaded game went another way: ${continued} against ${unbroken}")
  endif()
endif()
