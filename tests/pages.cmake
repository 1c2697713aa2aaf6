# Device page, local page and the configuration dialogs.
tavo_add_test(tst_tavocfgwidget SOURCES tst_tavocfgwidget.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_morecfgwidget SOURCES tst_morecfgwidget.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_newcfgdialog SOURCES tst_newcfgdialog.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_syncdialog SOURCES tst_syncdialog.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_deletecfgdialog SOURCES tst_deletecfgdialog.cpp LIBS tavo_ui TIMEOUT 60)
