# cpack -G DEB: a Debian package of what is installed. Its run-time
# libraries (the C and C++ libraries, ncurses, libcsv for the command line's
# import, cairo, fontconfig and GMime) are read off the program and its
# module by dpkg-shlibdeps where it is installed, and named outright where it
# is not. The font of the PDF printer is no library: it is named in both
# cases. CLI11 and nlohmann-json are headers, built in: the package needs
# them to be built (libcli11-dev, nlohmann-json3-dev, with libcsv-dev), not to
# run. The bash completion takes effect where bash-completion is installed,
# which the package recommends. The description's lines fit 80 columns.
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "QUILLON authors")
set(CPACK_PACKAGE_CONTACT "${QUILLON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "requisitions for maps, charts and digital products")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "QUILLON is a full-screen terminal program with which a supply customer\n"
  "prepares requisitions for maps, charts and digital products. Order items\n"
  "are keyed into an 80-column order screen and kept as 72-column MILSTRIP\n"
  "card images in the day's order file; order files are reviewed on the\n"
  "screen or on the printer, corrected and erased.\n"
  "\n"
  "An order is printed as an AUTODIN message, a Standard Form 344 or a sales\n"
  "agent purchase order, to a file, a printer device or a spooler such as\n"
  "lp, or sent as an Internet mail message through the system's mail\n"
  "submission program. All files are kept in the folder the program is\n"
  "started in.\n"
  "\n"
  "The command line imports items from CSV or card images through the order\n"
  "screen's own rules, exports them as CSV, JSON or card images, lists and\n"
  "searches the order files, and prints or mails an order without the screen.")
# One package of every component, the package's own files among them.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
find_program(QUILLON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUILLON_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libncurses6, libtinfo6, libcsv3, libcairo2, libfontconfig1, libgmime-3.0-0, fonts-dejavu-core")
endif()
# The agency's settings file is the office's to change: as a configuration
# file of the package, an upgrade keeps the office's changes.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles "/etc/quillon/agency.toml\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)
# Option 5 hands mail orders to the system's mail submission program.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-mta | mail-transport-agent")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
include(CPack)
