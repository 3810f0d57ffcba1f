# `make package`: one Debian package with both programs, the printing plugin, the desktop files
# and the guide. The libraries are named rather than computed, so the package builds without the
# Debian development tools that would compute them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swimreg)
set(CPACK_PACKAGE_VENDOR "swimreg developers")
set(CPACK_PACKAGE_CONTACT "swimreg developers <dev@swimreg.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Register of a prefectural swimming federation")
set(CPACK_PACKAGE_DESCRIPTION
    "The office of a prefectural swimming federation keeps its register of competitors, teams and\n"
    "venues, imports the entry and result files of its competitions, and prints rankings and forms.\n"
    "Includes the desktop program swimreg and the command-line program swimreg-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libqt6printsupport6 (>= 6.4), qt6-qpa-plugins, libcurl4, libcups2, \
fonts-ipafont-mincho, fonts-ipafont-gothic, libc6, libstdc++6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, cups-client")
include(CPack)
