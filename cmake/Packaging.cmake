# Installing on a Linux desktop and the Debian package: the programs, the desktop entry (Graphics;Utility),
# the icon in the hicolor theme and the AppStream metainfo, where desktops look for them.
include(GNUInstallDirs)

set(PALLANTO_APP_ID com.pallanto.Pallanto)
foreach(_program pallanto pallanto-cli)
  if(TARGET ${_program})
    install(TARGETS ${_program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PALLANTO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PALLANTO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PALLANTO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME pallanto)
set(CPACK_PACKAGE_VENDOR "Pallanto")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colour schemes around a key colour on an RYB or RGB wheel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pallanto developers <developers@pallanto.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Colour-scheme tool\n Builds colour schemes around a key colour on an RYB or RGB colour wheel, names every\n colour after its nearest swatch in six colour libraries, and keeps wheels as documents.")
set(CPACK_GENERATOR DEB)
include(CPack)
