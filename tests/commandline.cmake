# The command line: its grammar, the command handed to a running window, and
# the example that switches slots with the focused application.
tavo_add_test(tst_commandline SOURCES tst_commandline.cpp LIBS tavo_app TIMEOUT 60)
tavo_add_test(tst_clireport SOURCES tst_clireport.cpp LIBS tavo_app TIMEOUT 60)

# The README's focus-switching script on an X server of its own (skipped
# where Xvfb or xprop are missing).
add_executable(tst_followfocus tst_followfocus.cpp)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(tst_followfocus PRIVATE Qt5::Test Qt5::Core PkgConfig::XCB)
target_compile_definitions(tst_followfocus PRIVATE
    TAVO_FOLLOW_FOCUS_SCRIPT="${CMAKE_SOURCE_DIR}/docs/examples/tavokit-follow-focus")
add_test(NAME tst_followfocus
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run-on-xvfb.sh $<TARGET_FILE:tst_followfocus>)
set_tests_properties(tst_followfocus PROPERTIES
    TIMEOUT 120
    SKIP_RETURN_CODE 77
    ENVIRONMENT "LC_ALL=C.UTF-8")

# Files of configurations into and out of the local list, without widgets.
tavo_add_test(tst_configtransfer SOURCES tst_configtransfer.cpp
    LIBS tavo_controller tavo_app CORE TIMEOUT 60)

# Every command as a process against the virtual keypad, without a display:
# alone, and handed to a running window.
foreach(mode alone window)
    tavo_add_test(tst_cli_${mode} SOURCES tst_cli.cpp LIBS tavo_store tavo_model CORE TIMEOUT 300)
    target_compile_definitions(tst_cli_${mode} PRIVATE TAVOKIT_DEMO="$<TARGET_FILE:tavokit-demo>")
    add_dependencies(tst_cli_${mode} tavokit-demo)
endforeach()
target_compile_definitions(tst_cli_window PRIVATE TAVO_CLI_WITH_WINDOW)
