# Modules are object libraries. Classes register themselves from static initialisers, so every
# object file must reach the program: an executable links the object files of its whole module
# closure directly, each exactly once (nothing can be dropped, nothing is linked twice).
#
# Layers: a module sees only its own folders and those of the modules it depends on. Each module
# gets an include root of its own in the build tree holding links to its folders under the names
# the code includes them by ("io/Serializer.h" for engine/io, "game/world/Map.h" for game/world,
# "backend/headless/..." for engine/backend/headless). The engine depends on no game module and
# the game on no backend, so an engine file that includes a game header, or a game file that
# includes a backend header, does not compile. scripts/check_layers.sh catches what include
# roots cannot (relative paths, folders inside one module).

set(STEADING_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# The name a folder's headers are included by: engine/<dir> as <dir>, anything else as it stands.
function(steading_include_name dir out)
  if(dir MATCHES "^engine/(.+)$")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} ${dir} PARENT_SCOPE)
  endif()
endfunction()

# Lays out the module's include root: one link per folder (folders need not exist yet).
function(steading_include_root name dirs out)
  set(root ${STEADING_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(d ${dirs})
    # A folder inside another folder of the same module is reached through that one's link.
    set(covered FALSE)
    foreach(other ${dirs})
      string(FIND "${d}" "${other}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    steading_include_name(${d} inc)
    get_filename_component(parent ${root}/${inc} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${d} ${root}/${inc} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# steading_module(name DIRS dir... DEPS ...): the .cpp files under the dirs; DEPS are modules or
# imported libraries it uses. A module with no sources yet is an interface library.
function(steading_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  steading_include_root(${name} "${M_DIRS}" root)
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL PROPERTY STEADING_DEPS_${name} ${M_DEPS})
endfunction()

# steading_group(name DEPS ...): a name for a set of modules.
function(steading_group name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${G_DEPS})
  set_property(GLOBAL PROPERTY STEADING_DEPS_${name} ${G_DEPS})
endfunction()

function(steading_closure out)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo d)
    if(d IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${d})
    get_property(deps GLOBAL PROPERTY STEADING_DEPS_${d})
    list(APPEND todo ${deps})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# steading_link(exe modules...): links the closure of the modules into an executable, which
# sees the folders of every module it links.
function(steading_link exe)
  steading_closure(all ${ARGN})
  target_link_libraries(${exe} PRIVATE ${all})
endfunction()

set(STEADING_TEST_FLAGS "" CACHE STRING "Compile options of the test programs' own files")

# steading_test(name DIR dir DEPS ... [SPLIT] [SHARDS stem=N ...]): one test program of every .cpp
# under tests/dir. SPLIT runs a long program as several ctest entries, name/<file> with the suites
# first defined in that file and name/rest with whatever the files' suites leave out, so that
# ctest -j runs its parts side by side. SHARDS runs a file's tests as N entries name/<file>/<k>
# (GoogleTest's own sharding deals them out): a file whose tables are parameterised by part runs
# its parts side by side too.
function(steading_test name)
  cmake_parse_arguments(T "SPLIT" "DIR" "DEPS;SHARDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Flags of the test programs' own files only (scripts/test.sh: -O0, where optimising the
  # sanitized tests costs a third of their compile and the game they call runs as fast).
  target_compile_options(${name} PRIVATE ${STEADING_TEST_FLAGS})
  steading_link(${name} ${T_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  set(env "STEADING_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;STEADING_DATA_DIR=${CMAKE_SOURCE_DIR}/data")
  set(entries)
  if(T_SPLIT)
    set(taken)
    set(takenFilters)
    foreach(src ${srcs})
      file(STRINGS ${src} lines REGEX "^[ \t]*TEST(_F|_P)?\\([ \t]*[A-Za-z0-9_]+")
      set(filters)
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\([ \t]*([A-Za-z0-9_]+).*" "\\2" suite "${line}")
        if(NOT suite IN_LIST taken)
          list(APPEND taken ${suite})
          # A parameterised suite's tests are named <instance>/<suite>.<test>/<n>.
          list(APPEND filters "${suite}.*" "*/${suite}.*")
        endif()
      endforeach()
      if(filters)
        list(APPEND takenFilters ${filters})
        get_filename_component(stem ${src} NAME_WE)
        list(JOIN filters ":" filter)
        set(shards 0)
        foreach(pair ${T_SHARDS})
          if(pair MATCHES "^${stem}=([0-9]+)$")
            set(shards ${CMAKE_MATCH_1})
          endif()
        endforeach()
        if(shards GREATER 1)
          math(EXPR last "${shards} - 1")
          foreach(k RANGE ${last})
            add_test(NAME ${name}/${stem}/${k} COMMAND ${name} --gtest_filter=${filter})
            set_tests_properties(${name}/${stem}/${k} PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
              ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${k}")
          endforeach()
        else()
          add_test(NAME ${name}/${stem} COMMAND ${name} --gtest_filter=${filter})
          list(APPEND entries ${name}/${stem})
        endif()
      endif()
    endforeach()
    list(JOIN takenFilters ":" filter)
    add_test(NAME ${name}/rest COMMAND ${name} --gtest_filter=-${filter})
    list(APPEND entries ${name}/rest)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(entries ${name})
  endif()
  set_tests_properties(${entries} PROPERTIES ENVIRONMENT "${env}" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
