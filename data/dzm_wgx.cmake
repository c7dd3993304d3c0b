# The question program dzm.wgx, compiled from its XML source against the lookup database, and
# the sample input sets, both into the program folder.
set(DZM_VRAGEN_SOURCE ${PROJECT_SOURCE_DIR}/data/dzm_vragen.xml)
# Until the engine registers its calculation and lookup classes, the compiler reports the
# source's uses of them as warnings instead of refusing them.
file(READ ${PROJECT_SOURCE_DIR}/input/engine/lx_registration.cpp WGXCOMP_REGISTRATION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/input/engine/lx_registration.cpp)
string(FIND "${WGXCOMP_REGISTRATION}" "TDbTable" WGXCOMP_HAS_LOOKUPS)
set(WGXCOMP_FLAGS)
if(WGXCOMP_HAS_LOOKUPS EQUAL -1)
  set(WGXCOMP_FLAGS --allow-unregistered)
endif()
add_custom_command(OUTPUT ${MARBO_BIN_DIR}/dzm.wgx
                   COMMAND wgxcomp ${WGXCOMP_FLAGS} ${DZM_VRAGEN_SOURCE}
                           ${MARBO_BIN_DIR}/vimano.sqlite ${MARBO_BIN_DIR}/dzm.wgx
                   DEPENDS wgxcomp vimano_sqlite ${MARBO_BIN_DIR}/vimano.sqlite
                           ${DZM_VRAGEN_SOURCE}
                   COMMENT "Question program dzm.wgx" VERBATIM)
add_custom_target(dzm_wgx ALL DEPENDS ${MARBO_BIN_DIR}/dzm.wgx)

file(GLOB VOORBEELDEN CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/voorbeelden/*.dat)
set(VOORBEELDEN_COPIES)
foreach(set_file ${VOORBEELDEN})
  get_filename_component(set_name ${set_file} NAME)
  add_custom_command(OUTPUT ${MARBO_BIN_DIR}/voorbeelden/${set_name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${set_file}
                             ${MARBO_BIN_DIR}/voorbeelden/${set_name}
                     DEPENDS ${set_file} VERBATIM)
  list(APPEND VOORBEELDEN_COPIES ${MARBO_BIN_DIR}/voorbeelden/${set_name})
endforeach()
add_custom_target(voorbeelden ALL DEPENDS ${VOORBEELDEN_COPIES})
