# The device link over hidapi, tested against the virtual keypad.
set(TAVO_DEVICE_TEST_LIBS tavo_device tavo_app tavo_model Qt5::Concurrent)
tavo_add_test(tst_hidselect SOURCES tst_hidselect.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 60 LABELS device)
tavo_add_test(tst_devicereading SOURCES tst_devicereading.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 120 LABELS device)
tavo_add_test(tst_devicewriting SOURCES tst_devicewriting.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 120 LABELS device)
tavo_add_test(tst_devicefailures SOURCES tst_devicefailures.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 120 LABELS device)
tavo_add_test(tst_bluehiddev SOURCES tst_bluehiddev.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 60 LABELS device)
tavo_add_test(tst_bluehiddevreset SOURCES tst_bluehiddevreset.cpp tst_devicesupport.h
    LIBS ${TAVO_DEVICE_TEST_LIBS} TIMEOUT 60 LABELS device)
tavo_add_test(tst_virtualtavo SOURCES tst_virtualtavo.cpp tst_devicesupport.h
    LIBS tavo_sim tavo_app tavo_model Qt5::Concurrent TIMEOUT 60 LABELS device)
