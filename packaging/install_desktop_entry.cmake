# Run by cmake --install: writes the menu entry with Exec naming the installed command by its
# absolute path, so that the entry starts the program whatever PATH the desktop session has, and
# installs it (file(INSTALL) adds DESTDIR and lists the file in install_manifest.txt).
#
# In: GRELVIAN_DESKTOP_TEMPLATE, GRELVIAN_DESKTOP_WORK (a folder of the build), GRELVIAN_BINDIR,
# GRELVIAN_APPLICATIONS_DIR, GRELVIAN_WINDOW_CLASS (the class of the program's windows), and
# CMAKE_INSTALL_PREFIX as the install sets it.
if(IS_ABSOLUTE "${GRELVIAN_BINDIR}")
  set(command "${GRELVIAN_BINDIR}/grelvian")
else()
  set(command "${CMAKE_INSTALL_PREFIX}/${GRELVIAN_BINDIR}/grelvian")
endif()

# A desktop entry's Exec is a command line: a path with a space or another reserved character is
# quoted, with ", `, $ and \ escaped inside the quotes; % is doubled, and the file's own string
# escaping then doubles every backslash.
set(exec "${command}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\n\"'\\\\<>~|&;$*?#`()[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")

file(READ "${GRELVIAN_DESKTOP_TEMPLATE}" entry)
set(GRELVIAN_EXEC "${exec}")
string(CONFIGURE "${entry}" entry @ONLY)
get_filename_component(name "${GRELVIAN_DESKTOP_TEMPLATE}" NAME_WLE)
file(MAKE_DIRECTORY "${GRELVIAN_DESKTOP_WORK}")
file(WRITE "${GRELVIAN_DESKTOP_WORK}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${GRELVIAN_APPLICATIONS_DIR}" TYPE FILE
     FILES "${GRELVIAN_DESKTOP_WORK}/${name}")
