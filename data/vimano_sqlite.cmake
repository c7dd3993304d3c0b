# The lookup database vimano.sqlite, built from its SQL source into the program folder.
set(VIMANO_SQL_SOURCE ${PROJECT_SOURCE_DIR}/data/vimano.sql)
add_custom_command(OUTPUT ${MARBO_BIN_DIR}/vimano.sqlite
                   COMMAND sqlcomp ${VIMANO_SQL_SOURCE} ${MARBO_BIN_DIR}/vimano.sqlite
                   DEPENDS sqlcomp ${VIMANO_SQL_SOURCE}
                   COMMENT "Lookup database vimano.sqlite" VERBATIM)
add_custom_target(vimano_sqlite ALL DEPENDS ${MARBO_BIN_DIR}/vimano.sqlite)
