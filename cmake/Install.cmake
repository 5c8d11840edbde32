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
#   scripts/package.sh [BUILD]               (the Debian package, packaging/debian/)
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

# What the install rules above need built: scripts/package.sh builds this
# target alone, in a build with or without the tests.
add_custom_target(ql_product)
add_dependencies(ql_product qlhost quillonui hostsdk plugplug ql_man_pages)
if(TARGET qlserver)
  add_dependencies(ql_product qlserver)
endif()
