# Installing Tavokit on a Linux desktop, and its Debian package.
#
#   cmake --build <build> --target tavokit
#   cmake --install <build> [--prefix /usr/local]    the program, its menu entry,
#                                                     icons, metainfo, udev rule and
#                                                     bash completion
#   cmake --build <build> --target deb                tavokit_<version>-1_<arch>.deb
#                                                     (builds tavokit, then runs cpack)
#
# Only the real program is installed; tavokit-demo (the virtual keypad) and
# the test programs stay in the build folder. Every destination is relative,
# so the same rules serve CMAKE_INSTALL_PREFIX and the package's /usr.

include(GNUInstallDirs)

# Installing and packaging need the installed program built, not the whole
# tree: cpack (and `make install`) then leave the demo, the tests and the
# benchmarks alone.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(TAVOKIT_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TAVOKIT_APP_ID org.example.tavokit)
set(TAVOKIT_ICON_SIZES 16 24 32 48 64 128 256)

# udevd reads <prefix>/lib/udev/rules.d for both /usr and /usr/local; a
# distribution that wants /lib/udev/rules.d can pass an absolute path.
set(TAVOKIT_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Where the keypad's udev rule is installed (relative to the install prefix)")

install(TARGETS tavokit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${TAVOKIT_PACKAGING_DIR}/tavokit.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVOKIT_PACKAGING_DIR}/${TAVOKIT_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${TAVOKIT_PACKAGING_DIR}/icons/tavokit.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${TAVOKIT_ICON_SIZES})
    install(FILES ${TAVOKIT_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/tavokit.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${TAVOKIT_PACKAGING_DIR}/udev/70-tavokit.rules
    DESTINATION ${TAVOKIT_UDEV_RULES_DIR})

# bash-completion loads completions/<command> the first time the command is
# completed; /usr/share and /usr/local/share are both searched.
install(FILES ${TAVOKIT_PACKAGING_DIR}/completion/tavokit
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# --- Debian package ---------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavokit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavokit developers")
set(CPACK_PACKAGE_CONTACT "The Tavokit developers <tavokit@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tavokit.example.org/")
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "configuration utility for the Tavo wireless shortcut keypad
Tavokit reads and writes the three configurations stored on the Tavo, a
small wireless keypad with three keys, a shift key and a rocker, through its
USB receiver or over Bluetooth. Every button can send a keyboard shortcut on a
click, on a long press or together with the shift key.

The utility keeps up to 100 configurations on the computer, applies any of
them to the keypad, captures shortcuts by their key presses in Windows or Mac
notation and restores the keypad's factory settings.

A udev rule gives the user logged in at the seat access to the keypad.")

# dpkg-shlibdeps derives Depends from the libraries the program links: the
# Qt 5 libraries (libqt5gui5 also carries the GIF image plugin and the xcb
# platform plugin), libhidapi-hidraw0 and the C/C++ run-time, nothing more.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${TAVOKIT_PACKAGING_DIR}/deb/postinst
    ${TAVOKIT_PACKAGING_DIR}/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

# A source archive of the tree without build folders and version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME tavokit-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/shots/" "\\\\.user$")

include(CPack)

add_custom_target(deb
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G DEB
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Building the Debian package"
    USES_TERMINAL
    VERBATIM)
add_dependencies(deb tavokit)
