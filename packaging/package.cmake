# The Debian package (`make package`): what `cmake --install` puts where, and
# CPack's DEB generator over it. Installed under /usr: the programs in bin/, their
# shared files in share/t4e/ (shell/shared_files.h finds them there).

# `make package` builds the programs and files the package holds, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS t4e t4e-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shared files by name, so that a file gone from resources/ but still in the
# build folder's copy stays out of the package.
foreach(f ${SHARED_FILES})
  get_filename_component(dir ${f} DIRECTORY)
  install(FILES ${T4E_BUILD_SHARE_DIR}/${f} DESTINATION ${CMAKE_INSTALL_DATADIR}/t4e/${dir})
endforeach()
install(FILES ${QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/t4e/translations)

# The desktop entry, its icons and the AppStream metadata.
set(T4E_APP_ID org.t4e.t4e)
install(FILES packaging/${T4E_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${T4E_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${T4E_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${T4E_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/t4e.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES packaging/icons/t4e-${size}.png RENAME t4e.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES packaging/t4e-cli.bash-completion RENAME t4e-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The copyright file and the changelog of a native package, compressed as Debian
# policy asks (gzip -n: no name nor time stamp, the same bytes on every build).
set(T4E_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/t4e)
install(FILES packaging/copyright DESTINATION ${T4E_DOC_DIR})
configure_file(packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nf -k changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${T4E_DOC_DIR})

# Manual pages made from the programs' own --help and --version.
find_program(HELP2MAN help2man)
set(man_pages)
if(HELP2MAN)
  foreach(prog t4e t4e-cli)
    if(prog STREQUAL "t4e")
      set(what "prepare the T4E information return (desktop program)")
    else()
      set(what "batch companion of the T4E program")
    endif()
    set(page ${CMAKE_BINARY_DIR}/packaging/${prog}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        ${HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${what}
        --output=${page} $<TARGET_FILE:${prog}>
      COMMAND gzip -9nf ${page}
      DEPENDS ${prog} VERBATIM)
    list(APPEND man_pages ${page}.gz)
  endforeach()
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no manual pages (scripts/install-deps.sh installs it)")
endif()
add_custom_target(t4e_package_files ALL DEPENDS ${man_pages} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME t4e)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The T4E developers <t4e@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare the Canadian T4E information return")
# CPack puts the summary first and indents each line of the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "T4E prepares the T4E information return (Statement of Employment Insurance
and Other Benefits) for the 2012 tax year: payers and their recipients, slips,
mailing labels and control reports, and the XML return filed over the
Internet. The data files live on the station or on a PostgreSQL server.
.
The package holds the desktop program t4e and its batch companion t4e-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries the binaries name (among them libpq5, the PostgreSQL client
# library): the report fonts and the platform's country codes. Qt's own French
# texts are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, iso-codes")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
