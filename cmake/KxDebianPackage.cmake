# The Debian package: in a Release build folder, `cpack -G DEB` makes
# kx-trux_<version>_<arch>.deb with everything `cmake --install` puts under /usr.
set(KX_PACKAGE_MAINTAINER "KX-TRUX developers <kx-trux@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <e-mail>")

set(CPACK_PACKAGE_NAME kx-trux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KX-TRUX developers")
set(CPACK_PACKAGE_CONTACT "${KX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rich-text editor that encrypts messages and files")
# Lines of the long description as the Debian control file keeps them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "KX-TRUX is a small rich-text editor with built-in encryption tools. Write or"
  "open a document, encrypt what is on the screen into a block of printable"
  "characters that can be pasted into an e-mail, or encrypt whole files of any"
  "kind; the receiver decrypts with the same program and the shared pass phrase."
  "Every message carries the sender's erase number: the receiving machine counts"
  "wrong phrases and, when they are used up, deletes the message and refuses"
  "every later copy. kx-trux-cli runs the same jobs from a shell."
  ""
  "KX-TRUX keeps a message from casual readers only: anyone who knows the"
  "message format reads the phrase back from a message. For anything that must"
  "stay secret, use a reviewed tool such as GnuPG or age.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps; the desktop
# caches (file types, icons, desktop entries, manual pages) are brought up
# to date by those packages' own dpkg triggers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KX_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KX_HOMEPAGE}")
endif()

include(CPack)
