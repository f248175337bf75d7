# The Debian package of the desktop game (`make package`): the program, its
# pictures and sounds, the .desktop entry, icons, AppStream metainfo, and
# the copyright and changelog Debian asks for. Its dependencies come from
# the shared libraries the program links (dpkg-shlibdeps), plus the fonts
# it draws with.
include(GNUInstallDirs)

# Who answers for the package, and the game's reverse-domain name in
# software centres: facts of the project, not settings of a build.
set(ZANBECK_MAINTAINER "Zanbeck developers <maintainers@zanbeck.org>")
set(ZANBECK_APPSTREAM_ID "org.zanbeck.Zanbeck")
# The date of this version, for the changelog and the metainfo.
set(ZANBECK_RELEASE_DATE 2026-12-24)
set(ZANBECK_RELEASE_RFC2822 "Thu, 24 Dec 2026 00:00:00 +0000")

set(_package_dir ${CMAKE_CURRENT_SOURCE_DIR}/desktop/package)
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zanbeck)
set(ZANBECK_METAINFO ${CMAKE_BINARY_DIR}/package/${ZANBECK_APPSTREAM_ID}.metainfo.xml)
configure_file(${_package_dir}/zanbeck.metainfo.xml ${ZANBECK_METAINFO} @ONLY)
configure_file(${_package_dir}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
configure_file(${_package_dir}/zanbeck.6 ${CMAKE_BINARY_DIR}/package/zanbeck.6.in @ONLY)
# The manual page's options, keys, variables and files come from the
# program's own --help.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/zanbeck.6
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make-manpage $<TARGET_FILE:zanbeck>
    ${CMAKE_BINARY_DIR}/package/zanbeck.6.in ${CMAKE_BINARY_DIR}/package/zanbeck.6
  DEPENDS zanbeck ${CMAKE_BINARY_DIR}/package/zanbeck.6.in
    ${CMAKE_CURRENT_SOURCE_DIR}/scripts/make-manpage
  VERBATIM)
# Debian wants these compressed the reproducible way (-n: no name or time
# stamp).
set(_compressed)
foreach(file changelog zanbeck.6)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/package/${file}.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/package/${file}
    DEPENDS ${CMAKE_BINARY_DIR}/package/${file}
    VERBATIM)
  list(APPEND _compressed ${CMAKE_BINARY_DIR}/package/${file}.gz)
endforeach()
add_custom_target(zanbeck_package_files ALL DEPENDS ${_compressed})

install(FILES ${_package_dir}/zanbeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZANBECK_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_package_dir}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
  DESTINATION ${_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/package/zanbeck.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanbeck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZANBECK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player card betting game")
set(CPACK_PACKAGE_DESCRIPTION "Each player is dealt one card that only the opponent can see.
The players bet chips in turns until one folds or the bets are level; then
the higher card takes the pot. Play against the computer or between two
machines, with the mouse or the keyboard, in English or Korean.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Korean texts want Noto CJK (about 91 MB): recommended, not required;
# without it the game draws Korean with another font that has the glyphs,
# or says in one line that none has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# Directories root-owned and 0755, as Debian expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
