# The GUI thread's longest pauses while the main window hands a read to its
# pages, applies a configuration and restores the factory settings, on the
# virtual keypad with 100 stored configurations. Uses the tests' heartbeat
# and temporary documents folder.
if(TARGET tavo_testsupport_core)
    add_executable(bench_pauses bench_pauses.cpp $<TARGET_OBJECTS:tavo_resources>)
    target_link_libraries(bench_pauses PRIVATE tavo_bench_gui tavo_window tavo_controller tavo_ui tavo_sim
        tavo_testsupport_core benchmark::benchmark Qt5::Test Qt5::Widgets)
endif()
