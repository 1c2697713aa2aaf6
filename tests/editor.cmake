# Shortcut capture, key display, the configuration editor and the name list.
tavo_add_test(tst_keylineedit SOURCES tst_keylineedit.cpp LIBS tavo_ui TIMEOUT 60)
# Capture by position and the layout's key names, for US, German and French.
tavo_add_test(tst_keyboardlayout SOURCES tst_keyboardlayout.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_ckeycombobox SOURCES tst_ckeycombobox.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_keydisplay SOURCES tst_keydisplay.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_custpixmaplabel SOURCES tst_custpixmaplabel.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_keycfgwidget SOURCES tst_keycfgwidget.cpp LIBS tavo_ui TIMEOUT 60)
tavo_add_test(tst_configlistwidget SOURCES tst_configlistwidget.cpp LIBS tavo_ui TIMEOUT 60)
# The same on a real X server: the layout switched with setxkbmap and keys
# typed with xdotool (skipped where Xvfb or those tools are missing).
add_executable(tst_keyboardlayout_x11 tst_keyboardlayout_x11.cpp $<TARGET_OBJECTS:tavo_resources>)
find_package(Qt5 5.15 REQUIRED COMPONENTS X11Extras)
pkg_check_modules(XCB_XKB REQUIRED IMPORTED_TARGET xcb-xkb xcb)
target_link_libraries(tst_keyboardlayout_x11 PRIVATE tavo_ui tavo_testsupport Qt5::Test Qt5::X11Extras
    PkgConfig::XCB_XKB)
add_test(NAME tst_keyboardlayout_x11
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run-on-xvfb.sh $<TARGET_FILE:tst_keyboardlayout_x11>)
set_tests_properties(tst_keyboardlayout_x11 PROPERTIES
    TIMEOUT 120
    SKIP_RETURN_CODE 77
    ENVIRONMENT "QT_LOGGING_RULES=qt.qpa.*=false;LC_ALL=C.UTF-8")
