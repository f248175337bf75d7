# zanbeck_bluetooth: the Bluetooth bridge, the event hub, the lobby codes and
# the Bluetooth connection. Engine core and the rules only: no SDL.
file(GLOB ZANBECK_BLUETOOTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(zanbeck_bluetooth STATIC ${ZANBECK_BLUETOOTH_SOURCES})
target_include_directories(zanbeck_bluetooth PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
# The Java activity's class name lives with the native entry points.
target_include_directories(zanbeck_bluetooth PRIVATE ${ZANBECK_ROOT}/jni)
target_link_libraries(zanbeck_bluetooth PUBLIC zanbeck_rules engine_core)
zanbeck_warnings(zanbeck_bluetooth)
