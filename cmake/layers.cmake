# Layer libraries. qdt_layer(<name> DEPS <lower layers...> [QT <components...>]
# [EXCLUDE <files...>]) builds src/<name>/ into the static library qdt_<name>.
#
# Each layer compiles against a folder of its own under the build tree that holds
# links to its own sources and to those of the layers below it, and nothing else:
# "#include "table/x.h"" from the store finds no such file.

set(QDT_LAYER_ROOT ${CMAKE_BINARY_DIR}/layer-includes)

# The layers a layer may see: itself and everything below it.
function(qdt_layer_visible name out)
  set(seen ${name})
  set(queue ${QDT_LAYER_DEPS_${name}})
  while(queue)
    list(POP_FRONT queue dep)
    if(NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      list(APPEND queue ${QDT_LAYER_DEPS_${dep}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives `target` the include view of layer `name`.
function(qdt_layer_includes target name)
  get_target_property(dirs qdt_${name} INCLUDE_DIRECTORIES)
  target_include_directories(${target} PRIVATE ${dirs})
endfunction()

function(qdt_layer name)
  cmake_parse_arguments(L "" "" "DEPS;QT;EXCLUDE" ${ARGN})
  set(QDT_LAYER_DEPS_${name} ${L_DEPS} CACHE INTERNAL "")
  qdt_layer_visible(${name} visible)
  set(view ${QDT_LAYER_ROOT}/${name})
  file(MAKE_DIRECTORY ${view})
  # A layer that is no longer below this one goes from the view of an old build.
  file(GLOB present RELATIVE ${view} ${view}/*)
  foreach(layer ${present})
    if(NOT layer IN_LIST visible)
      file(REMOVE ${view}/${layer})
    endif()
  endforeach()
  foreach(layer ${visible})
    if(NOT EXISTS ${view}/${layer})
      # Where the system refuses links (Windows without the right), the layer sees
      # every folder; the rule is still enforced on the other builds.
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${view}/${layer} SYMBOLIC RESULT failed)
      if(failed)
        set(view ${CMAKE_SOURCE_DIR}/src)
        break()
      endif()
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${x})
  endforeach()
  add_library(qdt_${name} STATIC ${sources})
  target_include_directories(qdt_${name} PRIVATE ${view})
  foreach(dep ${L_DEPS})
    target_link_libraries(qdt_${name} PUBLIC qdt_${dep})
  endforeach()
  foreach(c ${L_QT})
    target_link_libraries(qdt_${name} PUBLIC Qt6::${c})
  endforeach()
endfunction()
