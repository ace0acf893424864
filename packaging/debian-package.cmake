# The Debian package, built by CPack's DEB generator from the install rules (`make package`).
# The control file's version comes from project(); the libraries it needs are worked out from the
# binary by dpkg-shlibdeps, and added to the packages named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME traffic-counts)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Traffic Counts authors")
set(CPACK_PACKAGE_CONTACT "the Traffic Counts authors <maintainers@traffic-counts.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "enter the hourly car and people counts of one day")
# The long description, wrapped as the control file shows it; an empty line starts a paragraph.
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_HOMEPAGE_URL "https://traffic-counts.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the install rules create are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # traffic-counts_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out in Liberation Sans, whose digits are as wide as the designed font's:
# with another font the day's 24 hours may not fit the grid.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's own texts (the buttons of boxes, the file and print dialogs) in the user's language, which
# the program loads from the system; without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
