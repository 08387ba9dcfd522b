# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: the Debian package quillomar_<version>_amd64.deb of everything
# `cmake --install` puts under /usr, with its library dependencies found by dpkg-shlibdeps
# and the data packages listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillomar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kestrune)
set(CPACK_PACKAGE_CONTACT "${QUILLOMAR_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLOMAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kestrune.example/quillomar)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs open at run time but link to no library of: poppler's CMaps and
# encodings, for PDFs in Chinese, Japanese or Korean and fonts a PDF names but does not
# hold, and Tesseract's English trained data. Other languages are recommended:
# --ocr-languages and the countries' languages use them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "poppler-data, tesseract-ocr-eng")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "tesseract-ocr-deu, tesseract-ocr-fra, tesseract-ocr-spa, tesseract-ocr-ita, tesseract-ocr-por, tesseract-ocr-nld")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "pulls the telephone numbers out of word-processor documents
Quillomar reads many documents in one run and lists every telephone number
in them once, exactly as written. It reads Word 2007 and later (.docx),
Word 97-2003 and Word 6.0/95 (.doc), Rich Text Format, OpenDocument text,
Word 2003 XML, PDF, web pages (HTML and MHTML) and plain text itself, with
no word processor installed.
.
The package holds the window (quillomar) and the command-line tool
(quillomar-cli) for scripts, with sample documents, manual pages and bash
completion.")

include(CPack)
