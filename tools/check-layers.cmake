cmake_minimum_required(VERSION 3.16)
# cmake -DSOURCE_DIR=<tree> -P tools/check-layers.cmake
# Fails, naming each include, when a source includes across the layers the
# wrong way (see tools/layers.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
tavo_check_layers(SOURCE_DIR "${SOURCE_DIR}" RESULT violations)
if(violations)
    string(REPLACE ";" "\n  " violations "${violations}")
    message(FATAL_ERROR "Includes across the layers:\n  ${violations}")
endif()
message(STATUS "No include crosses the layers in ${SOURCE_DIR}")
