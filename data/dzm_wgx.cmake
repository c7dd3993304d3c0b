# The question program dzm.wgx, compiled from its XML source against the lookup database, and
# the sample input sets, both into the program folder.
set(DZM_VRAGEN_SOURCE ${PROJECT_SOURCE_DIR}/data/dzm_vragen.xml)
add_custom_command(OUTPUT ${MARBO_BIN_DIR}/dzm.wgx
                   COMMAND wgxcomp ${DZM_VRAGEN_SOURCE}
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
