# Sources of a folder are gathered by pattern so that adding a file needs no edit here.
function(marbo_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# marbo_engine_without_qt(target): an engine stays plain C++. The build fails when the target
# links Qt (directly or through another target) or when one of its sources reaches, through the
# project's own headers, a Qt header or a header of a ui/ folder.
function(marbo_engine_without_qt target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files)
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${source_dir}/${src}")
    endif()
    list(APPEND files "${src}")
  endforeach()
  string(REPLACE ";" "|" files_arg "${files}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_without_qt.stamp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/check_engine_includes.cmake)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DTARGET=${target} -DFILES=${files_arg}
            -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    DEPFILE ${stamp}.d
    COMMENT "Checking that ${target} includes no Qt or window header" VERBATIM)
  add_custom_target(${target}_without_qt DEPENDS ${stamp})
  add_dependencies(${target} ${target}_without_qt)
  # Link items may still be added elsewhere: look at them when the whole project is read.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _marbo_check_no_qt_links [[${target}]])")
endfunction()

function(_marbo_check_no_qt_links target)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    set(links)
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(item IN LISTS links)
      # $<LINK_ONLY:x> and the like: the name inside counts.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" item "${item}")
      if(item MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${target} must stay without Qt, but ${current} links ${item}")
      endif()
      list(APPEND todo ${item})
    endforeach()
  endwhile()
endfunction()
