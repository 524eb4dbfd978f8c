# tessary_generate_views(TARGET <lib> PACKAGES <package files...> [REFERENCES <package files...>]
#                        [WIDGETS <Pkg/Item=Class@header>...])
#
# Generates the C++ view classes of UI packages at build time (tools/view_generator) and
# compiles them into <lib> (the shape of the classes: tools/view_generator/view_generator.h;
# a child gets a field only when it has an explicit "name"). A package file is named
# <Pkg>_fui.bytes; its views go to ${PROJECT_BINARY_DIR}/generated/ui/<Pkg>/: UI_<Item>.h for
# each component item, <Pkg>Binder.h and <Pkg>Binder.cpp (the binder and the classes'
# out-of-line members). Code includes them as "ui/<Pkg>/UI_<Item>.h"
# (${PROJECT_BINARY_DIR}/generated is on every module's include path). REFERENCES are packages
# whose items these packages use but whose views another call generates. WIDGETS name the
# hand-written classes (derived from an item's view class) that the binder registers for
# their items instead, and that other views' fields have. The generator runs
# when a package or the generator changes, rewrites only files whose contents change, and
# fails the build on a package error (a child of the wrong kind, a ref that does not
# resolve...). The files are by-products of the stamp ${CMAKE_CURRENT_BINARY_DIR}/<lib>_views.stamp:
# deleting them by hand needs the stamp deleted too.
#
#   tessary_generate_views(TARGET tessary_ui
#     PACKAGES ${PROJECT_SOURCE_DIR}/content/ui/PkgCommon/PkgCommon_fui.bytes
#              ${PROJECT_SOURCE_DIR}/content/ui/PkgMain/PkgMain_fui.bytes)
#
#   tessary_generate_views(TARGET tessary_ui PACKAGES ...
#     WIDGETS "PkgGame/T_LabWord=tessary::LabWord@ui/lab_word.h")
#
#   #include "ui/PkgMain/UI_Main.h"
#   tessary::PkgMain::PkgMainBinder::BindAll();
#   auto main = tessary::PkgMain::UI_Main::CreateInstance();
function(tessary_generate_views)
  cmake_parse_arguments(V "" "TARGET" "PACKAGES;REFERENCES;WIDGETS" ${ARGN})
  if(NOT V_TARGET OR NOT V_PACKAGES)
    message(FATAL_ERROR "tessary_generate_views needs TARGET and PACKAGES")
  endif()
  set(out_dir ${PROJECT_BINARY_DIR}/generated/ui)
  set(args "")
  set(depends "")
  set(sources "")
  set(byproducts "")
  foreach(kind PACKAGES REFERENCES)
    foreach(file ${V_${kind}})
      get_filename_component(abs ${file} ABSOLUTE)
      get_filename_component(name ${abs} NAME)
      if(NOT name MATCHES "^([A-Za-z_][A-Za-z0-9_]*)_fui\\.bytes$")
        message(FATAL_ERROR "tessary_generate_views: ${file} is not named <Pkg>_fui.bytes")
      endif()
      set(pkg ${CMAKE_MATCH_1})
      list(APPEND depends ${abs})
      if(kind STREQUAL "PACKAGES")
        list(APPEND args --package ${abs})
        list(APPEND sources ${out_dir}/${pkg}/${pkg}Binder.cpp)
        list(APPEND byproducts ${out_dir}/${pkg}/${pkg}Binder.cpp ${out_dir}/${pkg}/${pkg}Binder.h)
      else()
        list(APPEND args --ref ${abs})
      endif()
    endforeach()
  endforeach()
  foreach(widget ${V_WIDGETS})
    list(APPEND args --widget ${widget})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${V_TARGET}_views.stamp)
  add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${byproducts}
    COMMAND view_generator --out ${out_dir} ${args}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS view_generator ${depends}
    COMMENT "Generating the UI views of ${V_TARGET}" VERBATIM)
  target_sources(${V_TARGET} PRIVATE ${stamp} ${sources})
  target_link_libraries(${V_TARGET} PUBLIC tessary_view_support)
endfunction()
