# zanbeck_bluetooth: the Bluetooth bridge, the event hub, the lobby codes and
# the Bluetooth connection. Engine core and the rules only: no SDL.
file(GLOB ZANBECK_BLUETOOTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(zanbeck_bluetooth STATIC ${ZANBECK_BLUETOOTH_SOURCES})
target_include_directories(zanbeck_bluetooth PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(zanbeck_bluetooth PUBLIC zanbeck_rules zanbeck_platform engine_core)
zanbeck_warnings(zanbeck_bluetooth)
