# The content pipeline: producers register the files they stage and the streaming files they
# ship; at the end of configuration the packer step is added after every producer, and the
# game and the tests depend on `tessary_content`. The interface is described at the top of
# content/CMakeLists.txt.
set(TESSARY_STAGING_DIR ${PROJECT_BINARY_DIR}/staging)
set(TESSARY_ASSET_ROOT ${TESSARY_STAGING_DIR}/Assets/AssetBundle)
set(TESSARY_STREAMING_DIR ${PROJECT_BINARY_DIR}/StreamingAssets)
set(TESSARY_BUNDLE_DIR ${TESSARY_STREAMING_DIR}/AssetBundles/Linux)
set_property(GLOBAL PROPERTY TESSARY_CONTENT_LIST "")
set_property(GLOBAL PROPERTY TESSARY_CONTENT_STAGED "")
set_property(GLOBAL PROPERTY TESSARY_CONTENT_STEPS "")
set_property(GLOBAL PROPERTY TESSARY_STREAMING_CLAIMED "")
set_property(GLOBAL PROPERTY TESSARY_STREAMING_OUTPUTS "")
set_property(GLOBAL PROPERTY TESSARY_STREAMING_FIXTURES "")
set_property(GLOBAL PROPERTY TESSARY_CONTENT_STEP_COUNT 0)

# Splits ARGN into the one-value/list options named in `keys` and the COMMAND lists, which are
# kept with their COMMAND keywords so several commands pass through to add_custom_command.
macro(_tessary_content_args prefix keys)
  set(${prefix}_COMMANDS "")
  set(_keys ${keys})
  foreach(key ${_keys})
    set(${prefix}_${key} "")
  endforeach()
  set(_key "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "COMMAND")
      set(_key COMMANDS)
      list(APPEND ${prefix}_COMMANDS COMMAND)
    elseif(arg IN_LIST _keys)
      set(_key ${arg})
    elseif(_key STREQUAL "")
      message(FATAL_ERROR "unexpected argument \"${arg}\"")
    else()
      list(APPEND ${prefix}_${_key} "${arg}")
    endif()
  endforeach()
endmacro()

function(_tessary_content_step outputs commands depends workdir comment)
  get_property(n GLOBAL PROPERTY TESSARY_CONTENT_STEP_COUNT)
  math(EXPR n "${n} + 1")
  set_property(GLOBAL PROPERTY TESSARY_CONTENT_STEP_COUNT ${n})
  set(mkdirs "")
  foreach(out ${outputs})
    get_filename_component(dir ${out} DIRECTORY)
    list(APPEND mkdirs COMMAND ${CMAKE_COMMAND} -E make_directory ${dir})
  endforeach()
  list(REMOVE_DUPLICATES mkdirs)
  if(NOT workdir)
    set(workdir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT comment)
    list(GET outputs 0 first)
    file(RELATIVE_PATH first ${PROJECT_BINARY_DIR} ${first})
    set(comment "Building content ${first}")
  endif()
  add_custom_command(OUTPUT ${outputs} ${mkdirs} ${commands}
    DEPENDS ${depends} WORKING_DIRECTORY ${workdir} COMMENT "${comment}" VERBATIM)
  add_custom_target(tessary_content_step_${n} DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY TESSARY_CONTENT_STEPS tessary_content_step_${n})
endfunction()

function(_tessary_register_assets outputs bundle)
  foreach(out ${outputs})
    cmake_path(IS_PREFIX TESSARY_ASSET_ROOT "${out}" NORMALIZE inside)
    if(NOT IS_ABSOLUTE "${out}" OR NOT inside)
      message(FATAL_ERROR "content asset ${out} is not under ${TESSARY_ASSET_ROOT}/")
    endif()
    file(RELATIVE_PATH rel ${TESSARY_STAGING_DIR} ${out})
    get_property(staged GLOBAL PROPERTY TESSARY_CONTENT_STAGED)
    if(out IN_LIST staged)
      message(FATAL_ERROR "content asset ${rel} is registered twice")
    endif()
    set_property(GLOBAL APPEND PROPERTY TESSARY_CONTENT_STAGED ${out})
    set_property(GLOBAL APPEND PROPERTY TESSARY_CONTENT_LIST "asset\t${bundle}\t${rel}")
  endforeach()
endfunction()

# tessary_content_asset(OUTPUT <files under ${TESSARY_ASSET_ROOT}/...> [BUNDLE <name>]
#                       COMMAND <cmd> [args...] [COMMAND ...] [DEPENDS <files or targets...>]
#                       [WORKING_DIRECTORY <dir>] [COMMENT <text>])
function(tessary_content_asset)
  _tessary_content_args(A "OUTPUT;BUNDLE;DEPENDS;WORKING_DIRECTORY;COMMENT" ${ARGN})
  if(NOT A_OUTPUT OR NOT A_COMMANDS)
    message(FATAL_ERROR "tessary_content_asset needs OUTPUT and COMMAND")
  endif()
  _tessary_register_assets("${A_OUTPUT}" "${A_BUNDLE}")
  _tessary_content_step("${A_OUTPUT}" "${A_COMMANDS}" "${A_DEPENDS}" "${A_WORKING_DIRECTORY}" "${A_COMMENT}")
endfunction()

# tessary_content_copy(SOURCE_DIR <dir> [FILES <paths relative to dir...>] [BUNDLE <name>])
# Stages plain source files: <dir>/<rel> becomes the asset "Assets/AssetBundle/<rel>".
# Without FILES every file under <dir> is taken.
function(tessary_content_copy)
  cmake_parse_arguments(A "" "SOURCE_DIR;BUNDLE" "FILES" ${ARGN})
  if(NOT A_SOURCE_DIR)
    message(FATAL_ERROR "tessary_content_copy needs SOURCE_DIR")
  endif()
  get_filename_component(dir ${A_SOURCE_DIR} ABSOLUTE)
  set(files ${A_FILES})
  if(NOT files)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
    list(SORT files)
  endif()
  set(outputs "")
  set(commands "")
  set(depends "")
  foreach(rel ${files})
    set(out ${TESSARY_ASSET_ROOT}/${rel})
    list(APPEND outputs ${out})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${dir}/${rel} ${out})
    list(APPEND depends ${dir}/${rel})
  endforeach()
  if(NOT outputs)
    message(FATAL_ERROR "tessary_content_copy: no files under ${dir}")
  endif()
  _tessary_register_assets("${outputs}" "${A_BUNDLE}")
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${dir})
  _tessary_content_step("${outputs}" "${commands}" "${depends}" "" "Staging content from ${shown}")
endfunction()

# tessary_content_bundle(NAME <bundle> DEPENDS <bundles...>)
# Records bundles that <bundle> needs loaded first (the bundle manifest's dependencies).
function(tessary_content_bundle)
  cmake_parse_arguments(A "" "NAME" "DEPENDS" ${ARGN})
  foreach(dep ${A_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY TESSARY_CONTENT_LIST "depends\t${A_NAME}\t${dep}")
  endforeach()
endfunction()

function(_tessary_check_streaming outputs)
  foreach(out ${outputs})
    cmake_path(IS_PREFIX TESSARY_STREAMING_DIR "${out}" NORMALIZE inside)
    cmake_path(IS_PREFIX TESSARY_BUNDLE_DIR "${out}" NORMALIZE bundles)
    if(NOT IS_ABSOLUTE "${out}" OR NOT inside OR bundles)
      message(FATAL_ERROR "streaming file ${out} is not under ${TESSARY_STREAMING_DIR}/ (outside the bundle folder)")
    endif()
  endforeach()
endfunction()

# tessary_streaming_file(OUTPUT <files under ${TESSARY_STREAMING_DIR}/...> COMMAND ... [DEPENDS ...]
#                        [WORKING_DIRECTORY <dir>] [COMMENT <text>])
# A file shipped beside the bundles, such as the word database "WordDB/Word.db".
function(tessary_streaming_file)
  _tessary_content_args(A "OUTPUT;DEPENDS;WORKING_DIRECTORY;COMMENT" ${ARGN})
  if(NOT A_OUTPUT OR NOT A_COMMANDS)
    message(FATAL_ERROR "tessary_streaming_file needs OUTPUT and COMMAND")
  endif()
  _tessary_check_streaming("${A_OUTPUT}")
  get_property(claimed GLOBAL PROPERTY TESSARY_STREAMING_CLAIMED)
  foreach(out ${A_OUTPUT})
    if(out IN_LIST claimed)
      message(FATAL_ERROR "streaming file ${out} is registered twice")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TESSARY_STREAMING_CLAIMED ${A_OUTPUT})
  set_property(GLOBAL APPEND PROPERTY TESSARY_STREAMING_OUTPUTS ${A_OUTPUT})
  _tessary_content_step("${A_OUTPUT}" "${A_COMMANDS}" "${A_DEPENDS}" "${A_WORKING_DIRECTORY}" "${A_COMMENT}")
endfunction()

# tessary_streaming_fixture(OUTPUT <streaming file> FROM <built file> [DEPENDS <target>])
# Ships FROM as OUTPUT only when no tessary_streaming_file produces OUTPUT.
function(tessary_streaming_fixture)
  cmake_parse_arguments(A "" "OUTPUT;FROM;DEPENDS" "" ${ARGN})
  _tessary_check_streaming("${A_OUTPUT}")
  set_property(GLOBAL APPEND PROPERTY TESSARY_STREAMING_FIXTURES "${A_OUTPUT}|${A_FROM}|${A_DEPENDS}")
endfunction()

# Every directory's targets, depth first.
function(_tessary_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _tessary_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_tessary_content_finish)
  if(NOT TARGET bundle_packer)
    message(FATAL_ERROR "the content pipeline needs the bundle_packer tool (tools/bundle_packer)")
  endif()
  # Fixtures stand in for streaming files nobody builds yet.
  get_property(fixtures GLOBAL PROPERTY TESSARY_STREAMING_FIXTURES)
  get_property(claimed GLOBAL PROPERTY TESSARY_STREAMING_CLAIMED)
  foreach(fixture ${fixtures})
    string(REPLACE "|" ";" parts "${fixture}")
    list(GET parts 0 out)
    list(GET parts 1 from)
    list(GET parts 2 dep)
    if(NOT out IN_LIST claimed)
      get_filename_component(dir ${out} DIRECTORY)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${out}
        DEPENDS ${from} COMMENT "Shipping fixture ${out}" VERBATIM)
      set_property(GLOBAL APPEND PROPERTY TESSARY_STREAMING_OUTPUTS ${out})
      if(dep)
        set_property(GLOBAL APPEND PROPERTY TESSARY_CONTENT_STEPS ${dep})
      endif()
    endif()
  endforeach()

  get_property(list GLOBAL PROPERTY TESSARY_CONTENT_LIST)
  get_property(staged GLOBAL PROPERTY TESSARY_CONTENT_STAGED)
  get_property(steps GLOBAL PROPERTY TESSARY_CONTENT_STEPS)
  get_property(streaming GLOBAL PROPERTY TESSARY_STREAMING_OUTPUTS)
  set(list_file ${PROJECT_BINARY_DIR}/content/assets.list)
  string(REPLACE ";" "\n" text "${list}")
  # Rewritten only when it changes, so an unchanged configuration does not repack.
  file(WRITE ${list_file}.new "${text}\n")
  configure_file(${list_file}.new ${list_file} COPYONLY)
  set(stamp ${PROJECT_BINARY_DIR}/content/bundles.stamp)
  add_custom_command(OUTPUT ${stamp} ${TESSARY_BUNDLE_DIR}/Linux ${TESSARY_BUNDLE_DIR}/manifest
    COMMAND bundle_packer --staging ${TESSARY_STAGING_DIR} --list ${list_file} --out ${TESSARY_BUNDLE_DIR}
            --stamp ${stamp}
    DEPENDS bundle_packer ${list_file} ${staged}
    COMMENT "Packing asset bundles" VERBATIM)
  add_custom_target(tessary_content ALL DEPENDS ${stamp} ${streaming})
  if(steps)
    add_dependencies(tessary_content ${steps})
  endif()
  # A plain build makes everything: the game and every test and benchmark need the content.
  _tessary_all_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t ${targets})
    if(t STREQUAL "tessary" OR t MATCHES "_tests$" OR t MATCHES "_bench$")
      add_dependencies(${t} tessary_content)
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _tessary_content_finish)

# tessary_write_asset_names(<header>)
# Writes GenAssetNames: one text constant per registered asset, named after its project path
# with every character other than a letter, digit or "_" turned into "_". Called once, after
# every producer has registered its assets.
function(tessary_write_asset_names header)
  get_property(list GLOBAL PROPERTY TESSARY_CONTENT_LIST)
  set(paths "")
  foreach(line ${list})
    if(line MATCHES "^asset\t[^\t]*\t(.*)$")
      list(APPEND paths "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(SORT paths)
  set(body "")
  foreach(path ${paths})
    string(MAKE_C_IDENTIFIER "${path}" name)
    string(APPEND body "  static constexpr const char* ${name} = \"${path}\";\n")
  endforeach()
  file(GENERATE OUTPUT ${header} CONTENT
"#pragma once
// Generated from the content build: one constant per asset path. Do not edit.
namespace tessary {

struct GenAssetNames {
${body}};

}  // namespace tessary
")
endfunction()
