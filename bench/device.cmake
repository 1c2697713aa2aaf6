# A full read and a full write against the virtual keypad, compared with the
# pauses the device needs.
add_executable(bench_device bench_device.cpp)
target_link_libraries(bench_device PRIVATE tavo_device tavo_sim tavo_model benchmark::benchmark Qt5::Core)
