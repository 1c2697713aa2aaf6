# The configuration editor's first show: built, filled and painted over the
# page stack, as a click on "Edit" does.
add_executable(bench_editor bench_editor.cpp $<TARGET_OBJECTS:tavo_resources>)
target_link_libraries(bench_editor PRIVATE tavo_bench_gui tavo_ui tavo_model benchmark::benchmark Qt5::Widgets)
