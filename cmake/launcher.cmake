# The launcher executable: the entry point over the composition root, the GTK
# shell and the front end packed from web/dist. Included by the top-level
# CMakeLists.txt.

if(NOT CORVANTA_COM_SHELL)
  return()
endif()

set(CORVANTA_WEB_DIST ${CMAKE_SOURCE_DIR}/web/dist)
if(NOT EXISTS ${CORVANTA_WEB_DIST}/index.html)
  message(FATAL_ERROR "web/dist is missing (no web/dist/index.html): run npm run build first")
endif()
find_program(CORVANTA_NODE node REQUIRED)

# Re-globbed at every build, so a new front-end build re-packs the assets.
file(GLOB_RECURSE CORVANTA_DIST_FILES CONFIGURE_DEPENDS ${CORVANTA_WEB_DIST}/*)
set(CORVANTA_ASSETS_CPP ${CMAKE_BINARY_DIR}/generated/assets_embutidos.cpp)
add_custom_command(
  OUTPUT ${CORVANTA_ASSETS_CPP}
  COMMAND ${CORVANTA_NODE} ${CMAKE_SOURCE_DIR}/tools/embed-assets.mjs ${CORVANTA_WEB_DIST}
          ${CMAKE_BINARY_DIR}/generated
  DEPENDS ${CORVANTA_DIST_FILES} ${CMAKE_SOURCE_DIR}/tools/embed-assets.mjs
  COMMENT "Packing web/dist into the executable"
  VERBATIM)

add_executable(corvanta-launcher ${CMAKE_SOURCE_DIR}/src/main.cpp ${CORVANTA_ASSETS_CPP})
target_link_libraries(corvanta-launcher PRIVATE corvanta_app corvanta_shell)
