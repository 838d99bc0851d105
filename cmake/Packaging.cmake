# A Debian package of the program, its desktop entry, icons and metadata: cpack -G DEB.
set(CPACK_PACKAGE_NAME brenvale)
set(CPACK_PACKAGE_VENDOR "The Brenvale developers")
set(CPACK_PACKAGE_CONTACT "Brenvale developers <brenvale@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for one-factor dispersion analysis")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brenvale.example.org/")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The dependencies come from the libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform and picture plugins at run time, which no library scan can see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
