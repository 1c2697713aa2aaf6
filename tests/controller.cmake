# The program's logic without a window, and the main window driven end to
# end on the virtual keypad. One executable per area so that ctest runs them
# side by side.
tavo_add_test(tst_tavowidget_logic SOURCES tst_tavowidget_logic.cpp
    LIBS tavo_controller tavo_app tavo_sim CORE TIMEOUT 60 LABELS controller)
tavo_add_test(tst_configlibrary SOURCES tst_configlibrary.cpp
    LIBS tavo_controller tavo_app tavo_sim CORE TIMEOUT 60 LABELS controller)
tavo_add_test(tst_devicesession SOURCES tst_devicesession.cpp
    LIBS tavo_controller tavo_app tavo_sim CORE TIMEOUT 60 LABELS controller)
# Start-up, reading, applying, editing, switching and the factory reset with
# no widget at all: the controller's requests answered as data.
tavo_add_test(tst_tavocontroller SOURCES tst_tavocontroller.cpp
    LIBS tavo_controller tavo_app tavo_sim CORE TIMEOUT 120 LABELS controller)

set(TAVO_WINDOW_TEST_LIBS tavo_window tavo_app tavo_sim)
foreach(area read apply edit local restore unplug connect keyboard)
    tavo_add_test(tst_tavowidget_${area} SOURCES tst_tavowidget_${area}.cpp tst_tavowidget_harness.h
        LIBS ${TAVO_WINDOW_TEST_LIBS} TIMEOUT 180 LABELS controller)
endforeach()
# The device's pauses kept real, the GUI thread's heartbeat measured.
tavo_add_test(tst_tavowidget_responsiveness SOURCES tst_tavowidget_responsiveness.cpp tst_tavowidget_harness.h
    LIBS ${TAVO_WINDOW_TEST_LIBS} TIMEOUT 180 LABELS controller)
# Its figures mean something only when it has the machine to itself.
if(TEST tst_tavowidget_responsiveness)
    set_tests_properties(tst_tavowidget_responsiveness PROPERTIES RUN_SERIAL TRUE)
endif()
# Which layer may include which: the real tree passes, and a tree with a
# page that includes the store does not.
add_test(NAME tst_layers COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -P ${CMAKE_SOURCE_DIR}/tools/check-layers.cmake)
add_test(NAME tst_layers_catches COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/data/layers
    -P ${CMAKE_SOURCE_DIR}/tools/check-layers.cmake)
set_tests_properties(tst_layers_catches PROPERTIES
    PASS_REGULAR_EXPRESSION "ui/pages/pagewithstore.cpp: #include \"store/json.h\""
    FAIL_REGULAR_EXPRESSION "configlistmodel")
