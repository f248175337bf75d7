# zanbeck_app: the screens and their building blocks, from the bottom up: the
# maker's helpers (100VEK), the scenes, the lobby's screens and the app start.
# Needs the whole engine.
file(GLOB ZANBECK_APP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/100VEK/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp)
add_library(zanbeck_app STATIC ${ZANBECK_APP_SOURCES})
target_include_directories(zanbeck_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The app start tells the Bluetooth hub the language.
target_link_libraries(zanbeck_app PUBLIC zanbeck_rules zanbeck_bluetooth zanbeck_platform engine)

# The page listing the maker's other games, opened by the title scene.
set(ZANBECK_MORE_GAMES_URL "https://example.com/more" CACHE STRING
  "Address of the more-games page (http or https, path /more)")
if(NOT ZANBECK_MORE_GAMES_URL MATCHES "^https?://[^/?#]+/more$")
  message(FATAL_ERROR "ZANBECK_MORE_GAMES_URL must be an http(s) address whose path is /more")
endif()
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/scenes/ZBTopLayer.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS ZANBECK_MORE_GAMES_URL="${ZANBECK_MORE_GAMES_URL}")
zanbeck_warnings(zanbeck_app)
