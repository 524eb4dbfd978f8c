# cmake -DTESSARY_SOURCE_DIR=<repo> -DWORK_DIR=<dir> -P module_deps_check.cmake
# Configures the fixture project once per case: a tessary_* dependency that names no target, or
# one that points up the layers, must fail the configure step with a message naming the module
# and the dependency; real ones down the layers, including one defined in a folder added later,
# must configure. Every configure also checks which .cpp files the fixture's libraries take.
cmake_minimum_required(VERSION 3.25)

# name | BOARD_DEPS | BOARD_TEST_DEPS | expected ("ok" or the error text)
set(cases
  "declared|tessary_engine_core||ok"
  "defined_later|tessary_engine_core,tessary_data||ok"
  "mistyped|tessary_dat||tessary_module(tessary_board): the dependency tessary_dat names no target"
  "mistyped_test_dep|tessary_data|tessary_engine_cor|tessary_module(tessary_board): the dependency tessary_engine_cor names no target"
  "upward|tessary_data,tessary_ui||tessary_module(tessary_board): may not depend on tessary_ui: ui is a layer above board")

set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 deps)
  list(GET fields 2 test_deps)
  list(GET fields 3 expected)
  string(REPLACE "," ";" deps "${deps}")
  set(build ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${build})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/fixture -B ${build}
            -DTESSARY_SOURCE_DIR=${TESSARY_SOURCE_DIR} "-DBOARD_DEPS=${deps}" "-DBOARD_TEST_DEPS=${test_deps}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: configure failed\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(REGEX REPLACE "[ \n]+" " " flat "${err}")
    string(FIND "${flat}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${name}: expected the configure to fail with \"${expected}\" (exit ${rc})\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures EQUAL 0)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(STATUS "module_deps: every case configured as expected")
endif()
