# Installation and the Debian package.
#
# qlhost finds the plug-in beside its own program file and the
# extension-library stand-in in Frameworks/ of that folder, as in the build
# tree's bin/. The installed program folder is lib/quillonui: qlhost, the
# plug-in, the host SDK library they both link (found through the run path
# $ORIGIN) and Frameworks/. bin/qlhost is a relative symbolic link to it: the
# program looks up its folder through /proc/self/exe, which names the file the
# link points to. qlserver needs nothing beside it and goes to bin/. The
# Scribus scripts (the PDF export worker the host runs inside Scribus, and
# the script for Scribus's Script menu) go to scribus/ of the program folder,
# where the host looks for the worker.
#
#   cmake --install BUILD [--prefix DIR]    (or DESTDIR=ROOT cmake --install BUILD)
#   scripts/package.sh                      (the Debian package, CPack DEB)
set(QL_INSTALL_PROGRAM_DIR lib/quillonui)

set_target_properties(qlhost quillonui PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS qlhost RUNTIME DESTINATION ${QL_INSTALL_PROGRAM_DIR})
install(TARGETS quillonui hostsdk LIBRARY DESTINATION ${QL_INSTALL_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/scribus/export_worker.py ${PROJECT_SOURCE_DIR}/scribus/open_in_quillon.py
        DESTINATION ${QL_INSTALL_PROGRAM_DIR}/scribus)
install(TARGETS plugplug LIBRARY DESTINATION ${QL_INSTALL_PROGRAM_DIR}/Frameworks/PlugPlug.framework/Versions/A)
install(CODE "
  set(ql_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${ql_bin}\")
  message(STATUS \"Installing: \${ql_bin}/qlhost -> ../${QL_INSTALL_PROGRAM_DIR}/qlhost\")
  file(CREATE_LINK ../${QL_INSTALL_PROGRAM_DIR}/qlhost \"\${ql_bin}/qlhost\" SYMBOLIC)
")
if(TARGET qlserver)
  install(TARGETS qlserver RUNTIME DESTINATION bin)
endif()

# The manual pages, compressed as Debian keeps them.
find_program(QL_GZIP gzip REQUIRED)
set(QL_MAN_PAGES)
foreach(page qlhost.1 qlserver.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${QL_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${out}
                     DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page} VERBATIM)
  list(APPEND QL_MAN_PAGES ${out})
endforeach()
add_custom_target(ql_man_pages ALL DEPENDS ${QL_MAN_PAGES})
install(FILES ${QL_MAN_PAGES} DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillonui)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillon UI developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quillon UI plug-in with the headless host qlhost and the test server qlserver")
set(CPACK_PACKAGE_DESCRIPTION
    "The plug-in that connects a layout application to the Quillon web proofing service, the headless host program qlhost that loads it and lets a person or a script drive it, and the test Quillon server qlserver.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries' packages come from dpkg-shlibdeps; the PDF export's text
# needs a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
# Scribus documents are exported as PDF by Scribus (about 180 MB with what it
# needs); without it everything else works.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS scribus)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
