# A Debian package of the programs, their desktop entry, icons, manual pages and metadata:
# cpack -G DEB.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME brenvale)
set(CPACK_PACKAGE_VENDOR "The Brenvale developers")
set(CPACK_PACKAGE_CONTACT "Brenvale developers <brenvale@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for one-factor dispersion analysis")
set(CPACK_PACKAGE_DESCRIPTION
    [[
Brenvale analyses small samples of paired values: type the values of an
independent factor and the matching values of a dependent factor, choose
from two to ten groups, and read the factor's share of the scatter, its
error, the casual share and the ratio of the factor variance to the residual
variance. Every result is exact to the bit under fixed rounding rules.
]])

# The project's homepage, which the About window shows as its web link.
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The dependencies come from the libraries the programs link, as dpkg-shlibdeps finds them when
# cpack runs (cmake/PackageDepends.cmake.in). CPack's own scan (CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
# would also add postinst and postrm scripts that run ldconfig, for any library one folder below
# /usr/lib, as the private report module in /usr/lib/brenvale is, where ldconfig never looks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(package_depends ${PROJECT_BINARY_DIR}/debian/PackageDepends.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageDepends.cmake.in ${package_depends}.in @ONLY)
file(GENERATE OUTPUT ${package_depends} INPUT ${package_depends}.in)
set(CPACK_PROJECT_CONFIG_FILE ${package_depends})
# Qt loads its platform and picture plugins at run time, which no library scan can see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Glyphs of the control pictures (NUL as U+2400) that an error report shows of a typed line; the
# desktop portal's file dialogs on GNOME and KDE, which Qt loads as a plugin; Qt's own dialogs and
# menus in the program's language (qtbase_ru), which Qt finds at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-symbola, qt6-xdgdesktopportal-platformtheme, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)

# The package is its own upstream (a native package), so its change log is changelog.gz.
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(changelog_gz ${PROJECT_BINARY_DIR}/debian/changelog.gz)
find_program(GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory debian
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${changelog_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
# The copyright file names the homepage as the source.
set(copyright ${PROJECT_BINARY_DIR}/debian/copyright)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${copyright} @ONLY)
install(FILES ${copyright} ${changelog_gz} DESTINATION ${package_doc})
# The guide of each language registered with the desktop's documentation browsers (doc-base),
# which find it by the paths the package installs it to.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/doc-base/brenvale-guide
              ${PROJECT_SOURCE_DIR}/cmake/debian/doc-base/brenvale-guide-ru
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base)

include(CPack)
