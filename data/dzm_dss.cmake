# The output definitions dzm.DSS, compiled from their readable source into the program folder.
set(DZM_DSS_SOURCE ${PROJECT_SOURCE_DIR}/data/dzm_dss.txt)
add_custom_command(OUTPUT ${MARBO_BIN_DIR}/dzm.DSS
                   COMMAND dsscomp ${DZM_DSS_SOURCE} ${MARBO_BIN_DIR}/dzm.DSS
                   DEPENDS dsscomp ${DZM_DSS_SOURCE}
                   COMMENT "Output definitions dzm.DSS" VERBATIM)
add_custom_target(dzm_dss ALL DEPENDS ${MARBO_BIN_DIR}/dzm.DSS)
add_dependencies(dzm dzm_dss)
