# A town saved and loaded again and again plays on as the unbroken one: the default start of SEED
# runs unbroken for END game months, and once more saved at each of POINTS (months from the start,
# a list), each save loaded in a new process and run on to the next, the last to END; the two
# must end on one hash. A load that rebuilds any state other than the running game held it (a
# clock, an order, a cache, a resting flag) sends the town another way within a few months, and
# the year boundaries and the months between them catch different ones. scripts/load-sweep.sh
# runs the same comparison over more seeds and load points.
#
# Awards won in one game are the player's for every later one: the chain keeps one award file,
# the unbroken run another, each starting empty.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Each run has a settings folder of its own, as a new player's.
set(runs 0)
function(play what out)
  math(EXPR runs "${runs} + 1")
  set(runs ${runs} PARENT_SCOPE)
  set(ENV{STEADING_CONFIG_DIR} ${WORK}/config${runs})
  execute_process(COMMAND ${STEADING} --headless ${ARGN} OUTPUT_VARIABLE line RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${SEED}, ${what} failed with ${rc}: ${err}")
  endif()
  string(REGEX MATCH "hash [0-9a-f]+" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

set(ENV{STEADING_SAVE_DIR} ${WORK}/chain)
set(at 0)
set(save "")
foreach(point IN LISTS POINTS)
  math(EXPR span "${point} - ${at}")
  if(span LESS_EQUAL 0 OR point GREATER_EQUAL END)
    message(FATAL_ERROR "the load points must rise and end before ${END}: ${POINTS}")
  endif()
  if(save)
    play("the game loaded at month ${at}" ignored --load ${save} --months ${span} --save ${WORK}/month${point}.sav)
  else()
    play("the game saved at month ${point}" ignored --new ${SEED} --months ${span} --save ${WORK}/month${point}.sav)
  endif()
  set(save ${WORK}/month${point}.sav)
  set(at ${point})
endforeach()
math(EXPR span "${END} - ${at}")
play("the game loaded at month ${at}" chained --load ${save} --months ${span} --hash)

set(ENV{STEADING_SAVE_DIR} ${WORK}/unbroken)
play("the unbroken game" unbroken --new ${SEED} --months ${END} --hash)
if(NOT chained OR NOT chained STREQUAL unbroken)
  message(FATAL_ERROR "seed ${SEED}: the game saved and loaded at months ${POINTS} went another way: "
                      "'${chained}' against the unbroken '${unbroken}' at month ${END}")
endif()
message(STATUS "seed ${SEED}, loaded at months ${POINTS}: ${chained} at month ${END}, as unbroken")
