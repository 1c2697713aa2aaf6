# Builds the Debian package from this build tree with cpack and checks its
# control fields, dependencies, files, udev rule, desktop entry, metainfo and
# maintainer scripts, then unpacks it into a scratch root to see that the
# installed program finds its libraries and starts. It needs the tavokit
# program built, which the full build does before ctest runs.
add_test(NAME packaging
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(packaging PROPERTIES
    TIMEOUT 300
    LABELS packaging)

# The bash completion the package installs, run in bash.
tavo_add_test(tst_completion SOURCES tst_completion.cpp TIMEOUT 60)
target_compile_definitions(tst_completion PRIVATE
    TAVO_COMPLETION_FILE="${CMAKE_SOURCE_DIR}/packaging/completion/tavokit")
