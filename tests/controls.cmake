# Feedback dialogs, custom controls, the welcome screen and the help dialog.
tavo_add_test(tst_namefieldrule SOURCES tst_namefieldrule.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_configlabel SOURCES tst_configlabel.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_custcontrols SOURCES tst_custcontrols.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_custdialog SOURCES tst_custdialog.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_custfeedbackdialogs SOURCES tst_custfeedbackdialogs.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_welcomewidget SOURCES tst_welcomewidget.cpp LIBS tavo_ui TIMEOUT 60)
target_compile_definitions(tst_welcomewidget PRIVATE TAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
tavo_add_test(tst_tipsdialog SOURCES tst_tipsdialog.cpp LIBS tavo_ui TIMEOUT 60)
# The about and course links, with and without a browser.
tavo_add_test(tst_webpageopener SOURCES tst_webpageopener.cpp LIBS tavo_ui TIMEOUT 60)
# Whether windows can be see-through, by platform.
tavo_add_test(tst_translucency SOURCES tst_translucency.cpp LIBS tavo_ui TIMEOUT 60)
# The window shadow drawn from a tile, against a whole blur.
tavo_add_test(tst_shadowbackdrop SOURCES tst_shadowbackdrop.cpp LIBS tavo_ui TIMEOUT 60)
