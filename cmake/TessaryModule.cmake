include_guard(GLOBAL)

# tessary_module(<target> [DEPS <targets...>] [TEST_DEPS <targets...>])
#
# One library per folder. <target> takes every .cpp below the folder, at any depth, except:
#   - unit tests, *_test.cpp;
#   - the main of an executable, main.cpp or *_main.cpp (its CMakeLists adds the executable);
#   - anything in a folder named testdata;
#   - anything in a subfolder that has a CMakeLists.txt of its own: that subfolder is a module
#     of its own (ui/views, board/grid), added and linked by the folder's CMakeLists.
# So ui/widgets/ or screens/home/ need nothing: their files join the folder's library.
# The unit tests below the folder, with the same exceptions, become <target>_tests, registered
# with ctest. A folder with no sources yet still gives a linkable target.
#
# DEPS are linked PUBLIC, TEST_DEPS into the tests only. A tessary_* name in either that is not
# a target when the whole project has been read fails the configure step, naming the module and
# the dependency; DESIGN's layer order decides what a folder may name, and tools/layer_check
# holds the includes to the same order.
function(tessary_module target)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  _tessary_module_files(srcs tests)
  if(NOT srcs)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${empty} "// no sources yet\n")
    set(srcs ${empty})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${M_DEPS})
  foreach(dep ${M_DEPS} ${M_TEST_DEPS})
    if(dep MATCHES "^tessary_")
      set_property(GLOBAL APPEND PROPERTY TESSARY_MODULE_DEPS "${target}>${dep}")
    endif()
  endforeach()
  if(tests AND TESSARY_TESTS)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_TEST_DEPS} tessary_test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# The library sources and the unit tests of the current folder, by the rules above.
function(_tessary_module_files out_srcs out_tests)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  set(modules "")
  foreach(cml ${lists})
    get_filename_component(sub ${cml} DIRECTORY)
    list(APPEND modules ${sub})
  endforeach()
  set(srcs "")
  set(tests "")
  foreach(file ${files})
    if(file MATCHES "(^|/)testdata/")
      continue()
    endif()
    set(own TRUE)
    foreach(sub ${modules})
      string(FIND "${file}" "${sub}/" at)
      if(at EQUAL 0)
        set(own FALSE)
        break()
      endif()
    endforeach()
    if(NOT own)
      continue()
    endif()
    get_filename_component(name ${file} NAME)
    if(name MATCHES "_test\\.cpp$")
      list(APPEND tests ${dir}/${file})
    elseif(NOT name MATCHES "^(.*_)?main\\.cpp$")
      list(APPEND srcs ${dir}/${file})
    endif()
  endforeach()
  list(SORT srcs)
  list(SORT tests)
  set(${out_srcs} ${srcs} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
endfunction()

# Run once the top-level CMakeLists.txt is done, so folders may name each other in any order.
function(_tessary_check_module_deps)
  get_property(pairs GLOBAL PROPERTY TESSARY_MODULE_DEPS)
  foreach(pair ${pairs})
    string(REPLACE ">" ";" pair "${pair}")
    list(GET pair 0 target)
    list(GET pair 1 dep)
    if(NOT TARGET ${dep})
      message(SEND_ERROR "tessary_module(${target}): the dependency ${dep} names no target")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tessary_check_module_deps)

# Adds each named sub-folder that has a CMakeLists.txt.
macro(tessary_add_folders)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
