# Which folder's sources may include which: the layers of the program.
#
#   model/       nothing of the program's own
#   device/      model/
#   store/       model/
#   controller/  model/ device/ store/        (Qt Core only, no widgets)
#   ui/          model/                       (widgets that show records)
#   window/      model/ ui/ controller/       (the main window, wiring views to the core)
#   app/         any of them
#
# tavo_check_layers(SOURCE_DIR <dir> RESULT <var>) sets <var> to a list of
# "file: #include ..." for every include that crosses a layer the
# wrong way; empty when there is none.

set(TAVO_LAYER_FOLDERS model device store controller ui window)
set(TAVO_LAYER_ALLOWED_model "model")
set(TAVO_LAYER_ALLOWED_device "model;device")
set(TAVO_LAYER_ALLOWED_store "model;store")
set(TAVO_LAYER_ALLOWED_controller "model;device;store;controller")
set(TAVO_LAYER_ALLOWED_ui "model;ui")
set(TAVO_LAYER_ALLOWED_window "model;ui;controller;window")
# Folders of the program an include may name at all.
set(TAVO_LAYER_KNOWN model device store controller ui window sim app tests bench)

function(tavo_check_layers)
    cmake_parse_arguments(L "" "SOURCE_DIR;RESULT" "" ${ARGN})
    set(violations "")
    foreach(folder ${TAVO_LAYER_FOLDERS})
        file(GLOB_RECURSE sources "${L_SOURCE_DIR}/${folder}/*.h" "${L_SOURCE_DIR}/${folder}/*.cpp")
        foreach(source ${sources})
            file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
            foreach(line ${lines})
                if(NOT line MATCHES "\"([a-z]+)/")
                    continue()
                endif()
                set(target "${CMAKE_MATCH_1}")
                if(NOT target IN_LIST TAVO_LAYER_KNOWN)
                    continue()
                endif()
                if(NOT target IN_LIST TAVO_LAYER_ALLOWED_${folder})
                    file(RELATIVE_PATH relative "${L_SOURCE_DIR}" "${source}")
                    string(STRIP "${line}" line)
                    list(APPEND violations "${relative}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${L_RESULT} "${violations}" PARENT_SCOPE)
endfunction()
