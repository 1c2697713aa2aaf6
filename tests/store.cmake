# The local configuration store: file, operations, merge and presets.
set(TAVO_STORE_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data/store)

tavo_add_test(tst_jsonfile SOURCES tst_jsonfile.cpp LIBS tavo_store tavo_app TIMEOUT 120)
target_compile_definitions(tst_jsonfile PRIVATE TAVO_STORE_TEST_DATA="${TAVO_STORE_TEST_DATA}")
tavo_add_test(tst_jsonoperations SOURCES tst_jsonoperations.cpp LIBS tavo_store tavo_app TIMEOUT 120)
tavo_add_test(tst_jsonmerge SOURCES tst_jsonmerge.cpp LIBS tavo_store tavo_app TIMEOUT 120)
tavo_add_test(tst_defaultconfigdata SOURCES tst_defaultconfigdata.cpp LIBS tavo_store tavo_model TIMEOUT 60)
# Files of configurations to share: the format, its checks and its writing.
tavo_add_test(tst_configfile SOURCES tst_configfile.cpp LIBS tavo_store tavo_model TIMEOUT 60)
# The store's list in memory: what the file gave, kept and written back.
tavo_add_test(tst_storedconfigs SOURCES tst_storedconfigs.cpp LIBS tavo_store tavo_model)
