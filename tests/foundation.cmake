# Key vocabulary, configuration record and shared text rules.
tavo_add_test(tst_hexcodeconvert SOURCES tst_hexcodeconvert.cpp LIBS tavo_model)
tavo_add_test(tst_keypositiontable SOURCES tst_keypositiontable.cpp LIBS tavo_model TIMEOUT 60)
tavo_add_test(tst_configdatanode SOURCES tst_configdatanode.cpp LIBS tavo_model Qt5::Concurrent)
tavo_add_test(tst_textlimit SOURCES tst_textlimit.cpp LIBS tavo_model)
tavo_add_test(tst_configlistmodel SOURCES tst_configlistmodel.cpp LIBS tavo_model CORE)

# Log file format and the single-instance rule.
tavo_add_test(tst_loghandler SOURCES tst_loghandler.cpp LIBS tavo_app tavo_model)
tavo_add_test(tst_startup SOURCES tst_startup.cpp LIBS tavo_model Qt5::Network TIMEOUT 180)
target_compile_definitions(tst_startup PRIVATE TAVOKIT_BINARY="$<TARGET_FILE:tavokit>")
add_dependencies(tst_startup tavokit)
# The line between a second start and the running instance.
tavo_add_test(tst_instancechannel SOURCES tst_instancechannel.cpp LIBS tavo_app Qt5::Concurrent TIMEOUT 60)
tavo_add_test(tst_singleinstance SOURCES tst_singleinstance.cpp LIBS tavo_app Qt5::Concurrent TIMEOUT 60)

# The catalogs, the choice of language and the main window frame.
tavo_add_test(tst_catalog SOURCES tst_catalog.cpp LIBS tavo_model)
tavo_add_test(tst_languagechoice SOURCES tst_languagechoice.cpp LIBS tavo_app)
tavo_add_test(tst_mainwindowframe SOURCES tst_mainwindowframe.cpp LIBS tavo_window)

# Every tr() text against the catalog, both ways.
get_target_property(TAVO_LUPDATE_EXE Qt5::lupdate IMPORTED_LOCATION)
tavo_add_test(tst_catalogcoverage SOURCES tst_catalogcoverage.cpp LIBS tavo_model)
target_compile_definitions(tst_catalogcoverage PRIVATE
    TAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVO_LUPDATE="${TAVO_LUPDATE_EXE}")
