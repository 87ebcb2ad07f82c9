# Read by cpack before it makes a package.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
    message(FATAL_ERROR "The Debian package needs a maintainer: configure with "
                        "-DLABWORK_MAINTAINER=\"Name <address>\", or run "
                        "cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=\"Name <address>\".")
endif()
set(CPACK_PACKAGE_CONTACT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
