# Configuration pages built when they come into view; the slot rows' styling.
tavo_add_test(tst_pagebuilding SOURCES tst_pagebuilding.cpp LIBS tavo_ui TIMEOUT 60)
# The main window with a store of 96 configurations, on the virtual keypad.
tavo_add_test(tst_tavowidget_manyconfigs SOURCES tst_tavowidget_manyconfigs.cpp tst_tavowidget_harness.h
    LIBS tavo_window tavo_app tavo_sim TIMEOUT 120 LABELS controller)
# Freed memory given back once the window's work has settled.
tavo_add_test(tst_memorytrim SOURCES tst_memorytrim.cpp LIBS tavo_window)
