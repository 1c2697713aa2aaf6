# The main window as the controller of the program, driven end to end on the
# virtual keypad. One executable per area so that ctest runs them side by side.
set(TAVO_CONTROLLER_TEST_LIBS tavo_controller tavo_app tavo_sim Qt5::Concurrent)

tavo_add_test(tst_tavowidget_logic SOURCES tst_tavowidget_logic.cpp
    LIBS ${TAVO_CONTROLLER_TEST_LIBS} TIMEOUT 60 LABELS controller)
foreach(area read apply edit local restore unplug connect)
    tavo_add_test(tst_tavowidget_${area} SOURCES tst_tavowidget_${area}.cpp tst_tavowidget_harness.h
        LIBS ${TAVO_CONTROLLER_TEST_LIBS} TIMEOUT 180 LABELS controller)
endforeach()
# The device's pauses kept real, the GUI thread's heartbeat measured.
tavo_add_test(tst_tavowidget_responsiveness SOURCES tst_tavowidget_responsiveness.cpp tst_tavowidget_harness.h
    LIBS ${TAVO_CONTROLLER_TEST_LIBS} TIMEOUT 180 LABELS controller)
# Its figures mean something only when it has the machine to itself.
if(TEST tst_tavowidget_responsiveness)
    set_tests_properties(tst_tavowidget_responsiveness PROPERTIES RUN_SERIAL TRUE)
endif()
