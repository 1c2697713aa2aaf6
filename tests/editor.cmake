# Shortcut capture, key display, the configuration editor and the name list.
tavo_add_test(tst_keylineedit SOURCES tst_keylineedit.cpp LIBS tavo_ui TIMEOUT 60)
# Capture by position and the layout's key names, for US, German and French.
tavo_add_test(tst_keyboardlayout SOURCES tst_keyboardlayout.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_ckeycombobox SOURCES tst_ckeycombobox.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_keydisplay SOURCES tst_keydisplay.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_custpixmaplabel SOURCES tst_custpixmaplabel.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_keycfgwidget SOURCES tst_keycfgwidget.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_configlistwidget SOURCES tst_configlistwidget.cpp LIBS tavo_ui TIMEOUT 60)
