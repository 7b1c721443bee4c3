# Fails when a file of a Qt-free layer includes a Qt header or a header of a
# layer it must not depend on. Run as
#   cmake -DSOURCE_DIR=<folder holding platform/, engine/ ...> -P CheckLayers.cmake
# Dependencies point one way: ui -> controls, persist, files -> engine -> platform -> kit;
# cli -> persist, files, engine, platform, kit. ui and controls may use Qt, so
# they are not checked here.
cmake_minimum_required(VERSION 3.25)

set(allowed_kit kit)
set(allowed_platform platform kit)
set(allowed_engine engine platform kit)
set(allowed_files files engine platform kit)
set(allowed_persist persist engine platform kit)
set(allowed_cli cli persist files engine platform kit)
set(project_folders kit platform engine files persist controls ui cli)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(violations "")
foreach(layer kit platform engine files persist cli)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "^Q[A-Za-z]|^Qt[A-Za-z]*/|^q[a-z0-9_]+\\.h$")
        list(APPEND violations "${shown}: Qt header ${header}")
      elseif(header MATCHES "^([a-z]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST project_folders AND NOT folder IN_LIST allowed_${layer})
          list(APPEND violations "${shown}: ${layer} must not include ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH violations count)
foreach(v IN LISTS violations)
  message("${v}")
endforeach()
if(count GREATER 0)
  message(FATAL_ERROR "${count} includes break the layers")
endif()
