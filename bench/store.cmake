# The local configuration store on a store of 100 configurations.
add_executable(bench_store bench_store.cpp)
target_link_libraries(bench_store PRIVATE tavo_store tavo_model benchmark::benchmark Qt5::Core)
