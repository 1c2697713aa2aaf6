# Building, filling and showing the device and local configuration pages
# under the program's style sheet.
add_executable(bench_pages bench_pages.cpp $<TARGET_OBJECTS:tavo_resources>)
target_link_libraries(bench_pages PRIVATE tavo_bench_gui tavo_ui tavo_model benchmark::benchmark Qt5::Widgets)
