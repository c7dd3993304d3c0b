# The layout sets the report choice names, compiled from their readable sources into the program
# folder. They are built after the logo (its size goes into the header) and again when a source,
# the shared frame, a data definition or lysc changes.
file(GLOB LAYOUT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/layouts/*.lyt)
file(GLOB LAYOUT_INCLUDES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/layouts/*.lyi)
set(LAYOUT_OUTPUTS)
foreach(source IN LISTS LAYOUT_SOURCES)
  get_filename_component(name ${source} NAME_WE)
  add_custom_command(OUTPUT ${MARBO_BIN_DIR}/${name}.lys
                     COMMAND lysc --bin ${MARBO_BIN_DIR} --dsd ${PROJECT_SOURCE_DIR}/data/dzm.dsd
                             --dsd ${PROJECT_SOURCE_DIR}/data/dzme.dsd ${source}
                             ${MARBO_BIN_DIR}/${name}.lys
                     DEPENDS lysc ${source} ${LAYOUT_INCLUDES} ${PROJECT_SOURCE_DIR}/data/dzm.dsd
                             ${PROJECT_SOURCE_DIR}/data/dzme.dsd ${MARBO_BIN_DIR}/logo5wit.bmp
                     COMMENT "Layout set ${name}.lys" VERBATIM)
  list(APPEND LAYOUT_OUTPUTS ${MARBO_BIN_DIR}/${name}.lys)
endforeach()
add_custom_target(layouts ALL DEPENDS ${LAYOUT_OUTPUTS})
add_dependencies(layouts marbo_data)
