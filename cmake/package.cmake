# Installation layout and the Debian package (`make package`): the executable,
# its split debug info kept beside the build, a desktop entry, the icon sizes
# of the application's bundle settings under the hicolor theme, and the
# licence texts of the typefaces it embeds.
if(NOT TARGET corvanta-launcher)
  return()
endif()

# Debug info goes to a file of its own next to the executable (gdb finds it by
# the debug link); the executable itself stays small.
find_program(CORVANTA_OBJCOPY objcopy REQUIRED)
add_custom_command(TARGET corvanta-launcher POST_BUILD
  COMMAND ${CORVANTA_OBJCOPY} --only-keep-debug $<TARGET_FILE:corvanta-launcher>
          $<TARGET_FILE:corvanta-launcher>.debug
  COMMAND ${CORVANTA_OBJCOPY} --strip-debug --strip-unneeded
          --add-gnu-debuglink=$<TARGET_FILE:corvanta-launcher>.debug $<TARGET_FILE:corvanta-launcher>
  WORKING_DIRECTORY $<TARGET_FILE_DIR:corvanta-launcher>
  VERBATIM)

# Icons: 32, 128 and 128 at double density (256), drawn from the touch icon.
find_program(CORVANTA_CONVERT convert REQUIRED)
set(CORVANTA_ICON_SOURCE ${CMAKE_SOURCE_DIR}/web/public/apple-touch-icon.png)
set(CORVANTA_ICONS)
foreach(tamanho 32 128 256)
  set(saida ${CMAKE_BINARY_DIR}/icons/${tamanho}x${tamanho}/com.corvanta.launcher.png)
  add_custom_command(OUTPUT ${saida}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${tamanho}x${tamanho}
    COMMAND ${CORVANTA_CONVERT} ${CORVANTA_ICON_SOURCE} -resize ${tamanho}x${tamanho}
            -background none -gravity center -extent ${tamanho}x${tamanho}
            -define png:exclude-chunks=date,time PNG32:${saida}
    DEPENDS ${CORVANTA_ICON_SOURCE}
    VERBATIM)
  list(APPEND CORVANTA_ICONS ${saida})
  install(FILES ${saida} DESTINATION share/icons/hicolor/${tamanho}x${tamanho}/apps)
endforeach()
add_custom_target(corvanta_icons ALL DEPENDS ${CORVANTA_ICONS})

include(GNUInstallDirs)
install(TARGETS corvanta-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.corvanta.launcher.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(CORVANTA_DOC ${CMAKE_INSTALL_DATADIR}/doc/corvanta-launcher)
install(FILES ${CMAKE_SOURCE_DIR}/node_modules/@fontsource/inter/LICENSE
        DESTINATION ${CORVANTA_DOC}/fonts RENAME Inter-OFL.txt)
install(FILES ${CMAKE_SOURCE_DIR}/node_modules/@fontsource/cinzel/LICENSE
        DESTINATION ${CORVANTA_DOC}/fonts RENAME Cinzel-OFL.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanta-launcher)
set(CPACK_PACKAGE_VENDOR "Corvanta")
set(CPACK_PACKAGE_CONTACT "Corvanta <suporte@corvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Corvanta Launcher: install, update and play on the Corvanta realm")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
