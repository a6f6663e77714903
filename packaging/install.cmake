# What `cmake --install` puts where, and the Debian package built from it (scripts/package).
#
#   bin/                          daluconvert, halvocon, dalu-convert (and the window programs,
#                                 whose own files daluconvert/gui/, halvocon/gui/ and
#                                 convert/gui/CMakeLists.txt install)
#   share/man/man1/               a manual page per command-line program, made from its --help
#   share/bash-completion/completions/   completion of options and coding names
#   share/doc/dalu/               README.md
#
# The find-and-replace program (the target `convert`) is built and installed as `dalu-convert`,
# so that it never shadows another package's `convert`.
include(GNUInstallDirs)

install(TARGETS daluconvert halvocon convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES packaging/bash-completion/daluconvert packaging/bash-completion/halvocon
              packaging/bash-completion/dalu-convert
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages from each program's --help and --version.
find_program(DALU_HELP2MAN help2man)
if(DALU_HELP2MAN)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages)
  foreach(entry
      "daluconvert|daluconvert|convert text files between Persian and Arabic text codings"
      "halvocon|halvocon|turn Zarnegar word-processor documents into HTML pages"
      "convert|dalu-convert|apply a list of find-and-replace rules to a text")
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 target)
    list(GET fields 1 name)
    list(GET fields 2 summary)
    set(page ${man_dir}/${name}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${DALU_HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${summary}
              --output=${page} $<TARGET_FILE:${target}>
      COMMAND gzip -n -9 -f ${page}
      DEPENDS ${target}
      COMMENT "Manual page of ${name}"
      VERBATIM)
    list(APPEND man_pages ${page}.gz)
  endforeach()
  add_custom_target(manpages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no manual pages (scripts/setup installs it)")
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dalu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dalu developers <dalu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Persian and Arabic text from old DOS and Windows programs, made readable")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Persian and Arabic text from old DOS and Windows programs, made readable
 Converts text files between the codings of old Persian and Arabic word
 processors and fonts (IranSystem, Zarnegar, Kateb, Sayeh, Word6, code page
 1256 and others) and UTF-8 (daluconvert), turns Zarnegar documents into web
 pages (halvocon), and applies find-and-replace rule lists to text
 (dalu-convert), each from the command line or a desktop window.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not tell: the windows draw their SVG icons with Qt's plugin and show
# Persian in a font of fonts-farsiweb when the desktop has none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, fonts-farsiweb")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
