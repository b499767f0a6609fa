# Installing: the programs, the sample installation and the templates under share/ordwell/ (where an
# installed Ordwell looks for them), and the desktop entry, file types, icons and software-centre
# entry in their freedesktop places. CPack makes a Debian package of the same.
include(GNUInstallDirs)
# Installing and packaging take what scripts/build built instead of walking every target again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(ORDWELL_INSTALL_SHARE ${CMAKE_INSTALL_DATADIR}/ordwell)

install(TARGETS ordwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/ DESTINATION ${ORDWELL_INSTALL_SHARE}/sdk)
install(PROGRAMS $<TARGET_FILE:qxpcompiler> DESTINATION ${ORDWELL_INSTALL_SHARE}/sdk/Compiler RENAME QXPCompiler.exe)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/templates/ DESTINATION ${ORDWELL_INSTALL_SHARE}/Templates)

if(ORDWELL_GUI)
  install(TARGETS ordwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The desktop entry and file types come from the texts of the file-association command; the icon's
  # PNG sizes are rendered from its drawing.
  add_subdirectory(tools/desktopfiles)
  add_subdirectory(tools/iconrender)
  set(desktop ${PROJECT_SOURCE_DIR}/desktop)
  set(generated ${CMAKE_BINARY_DIR}/desktop)
  set(app_id org.ordwell.Ordwell)
  add_custom_command(OUTPUT ${generated}/${app_id}.desktop ${generated}/ordwell-qubrix.xml
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND desktopfiles ${generated}
    DEPENDS desktopfiles
    COMMENT "Writing the desktop entry and the file types")
  set(desktop_outputs ${generated}/${app_id}.desktop ${generated}/ordwell-qubrix.xml)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${generated}/icons/${size}x${size}/${app_id}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:iconrender> ${desktop}/${app_id}.svg ${png} ${size}
      DEPENDS iconrender ${desktop}/${app_id}.svg
      COMMENT "Rendering the ${size}x${size} application icon")
    list(APPEND desktop_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(desktop_files ALL DEPENDS ${desktop_outputs})

  install(FILES ${generated}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${generated}/ordwell-qubrix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${desktop}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${desktop}/${app_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${desktop}/text-x-qubrix-source.svg ${desktop}/application-x-qubrix-project.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ordwell)
set(CPACK_PACKAGE_VENDOR "Ordwell")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "development environment for Qubrix Professional games")
set(CPACK_PACKAGE_DESCRIPTION
    "Projects, an editor that knows the dialect, a code view, and building and running through the\n"
    "dialect's compiler with every error mapped to its file and line. Comes with a sample installation.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ordwell developers <developers@ordwell.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The packages of the libraries the programs link (the install test checks that none is missing),
# and the window-system plug-ins that Qt loads at run time. Named here rather than found by CPack's
# library scan, which starts a process for each of the hundreds of help pages.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
       "libc6, libstdc++6, libgcc-s1, libx11-6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6printsupport6, "
       "libqt6svg6, libqscintilla2-qt6-15, qt6-qpa-plugins, libcurl4, libsodium23")
include(CPack)
