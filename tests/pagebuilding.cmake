# Configuration pages built when they come into view; the slot rows' styling.
tavo_add_test(tst_pagebuilding SOURCES tst_pagebuilding.cpp LIBS tavo_ui TIMEOUT 60)
