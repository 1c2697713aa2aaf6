# Every picture, animation, style sheet and catalog the program names loads
# from the compiled-in resources; the sources are scanned at test time.
tavo_add_test(tst_resources SOURCES tst_resources.cpp LIBS Qt5::Widgets TIMEOUT 120)
target_compile_definitions(tst_resources PRIVATE TAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
