# Runs the program twice with the same seed and once with another; the hash lines must agree
# and differ as the seeds do. The hash is the town's alone: a run in a fresh save folder and one
# in a folder that holds an award (the player's, kept across games) print one line.
# With SCENARIO, that scenario runs twice in one folder for SCENARIO_MONTHS, and its first run must
# earn an award, so that the second one meets a player who has it.
set(base $ENV{STEADING_SAVE_DIR})

set(months 1)
function(hash_run folder out)
  set(ENV{STEADING_SAVE_DIR} ${base}/${folder})
  execute_process(COMMAND ${STEADING} --headless ${ARGN} --months ${months} --hash
                  OUTPUT_VARIABLE line RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "steading ${ARGN} failed with ${rc}: ${err}")
  endif()
  string(REGEX MATCH "hash [0-9a-f]+" line "${line}")
  if(NOT line)
    message(FATAL_ERROR "steading ${ARGN} printed no hash line")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${base})
hash_run(run1 a --new 42)
# A first month earns no award, so the player the "again" run meets is given one beforehand: the
# content's first, which the game lists, and which a fixture without achievements only keeps.
file(WRITE ${base}/run1/achievements.txt "Game/Achievement/Achievements.rsc:firstWinter\n")
hash_run(run1 again --new 42)
file(STRINGS ${base}/run1/achievements.txt kept)
if(NOT kept STREQUAL "Game/Achievement/Achievements.rsc:firstWinter")
  message(FATAL_ERROR "the player's award was not kept through the run: ${kept}")
endif()
hash_run(run2 b --new 42)
hash_run(run3 c --new 43)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "same seed, different hashes: ${a} ${b}")
endif()
if(NOT a STREQUAL again)
  message(FATAL_ERROR "same seed, another hash in a save folder used before: ${a} ${again}")
endif()
if(a STREQUAL c)
  message(FATAL_ERROR "seeds 42 and 43 gave the same hash")
endif()

if(DEFINED SCENARIO)
  set(months ${SCENARIO_MONTHS})
  hash_run(scenario first --scenario ${SCENARIO})
  if(NOT EXISTS ${base}/scenario/achievements.txt)
    message(FATAL_ERROR "scenario ${SCENARIO} earned no award in ${months} months: the second run proves nothing")
  endif()
  hash_run(scenario second --scenario ${SCENARIO})
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "scenario ${SCENARIO}, another hash once its award was earned: ${first} ${second}")
  endif()
endif()

set(ENV{STEADING_SAVE_DIR} ${base}/run1)
execute_process(COMMAND ${STEADING} --headless --frames=5 RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "--frames=5 was not refused with 2 (got ${rc})")
endif()
# A run of no game time still ends by itself.
execute_process(COMMAND ${STEADING} --headless --new 42 --months 0 RESULT_VARIABLE rc ERROR_QUIET TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--months 0 did not end the run (got ${rc})")
endif()
# A save or a hash the run never reached is a failure that says so, and leaves no file.
set(unsaved ${base}/unsaved.sav)
foreach(asked "--save;${unsaved}" "--hash" "--save;${unsaved};--hash")
  execute_process(COMMAND ${STEADING} --headless --new 42 --frames 5 --months 1 ${asked}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "--frames stopped it after 5 frames" OR out MATCHES "hash")
    message(FATAL_ERROR "--frames 5 --months 1 ${asked}: got ${rc}, \"${err}\", \"${out}\"")
  endif()
  if(EXISTS ${unsaved})
    message(FATAL_ERROR "--frames 5 --months 1 ${asked} wrote ${unsaved}")
  endif()
endforeach()
