# Modules are object libraries. Classes register themselves from static initialisers, so every
# object file must reach the program: an executable links the object files of its whole module
# closure directly, each exactly once (nothing can be dropped, nothing is linked twice).

# steading_module(name DIRS dir... DEPS ...): the .cpp files under the dirs; DEPS are modules or
# imported libraries it uses. A module with no sources yet is an interface library.
function(steading_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine)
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

# steading_link(exe modules...): links the closure of the modules into an executable.
function(steading_link exe)
  steading_closure(all ${ARGN})
  target_link_libraries(${exe} PRIVATE ${all})
endfunction()

# steading_test(name DIR dir DEPS ...): one test program of every .cpp under tests/dir.
function(steading_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  steading_link(${name} ${T_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "STEADING_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;STEADING_DATA_DIR=${CMAKE_SOURCE_DIR}/data"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
