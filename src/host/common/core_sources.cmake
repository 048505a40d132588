# The portable front-end core: what every front end shares that needs no
# host library, compiled into the native front ends and the web page alike.
set(HOST_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pc_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keynames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_arrow.cpp)
