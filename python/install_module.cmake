# Installs the module and its stub into the interpreter's site directory under the install prefix:
# of the directories the interpreter searches (its own and the user's), the one nearest the
# prefix. On Debian that is lib/python3.X/dist-packages under /usr/local, lib/python3/dist-packages
# under /usr and lib/python3.X/site-packages under ~/.local. Under a prefix that the interpreter
# does not search, the module goes where its own layout puts it, and the path is printed to add to
# PYTHONPATH. Run by cmake --install, with GRELVIAN_PYTHON_EXECUTABLE, GRELVIAN_PYTHON_FILES and
# GRELVIAN_STRIP set by the install rule.
set(finder [=[
import os, site, sys, sysconfig
prefix = os.path.realpath(sys.argv[1])
found = []
for place in sys.path + [site.getusersitepackages()]:
    if os.path.basename(place) not in ("dist-packages", "site-packages"):
        continue
    relative = os.path.relpath(os.path.realpath(place), prefix)
    if not relative.startswith(".."):
        found.append((relative.count(os.sep), relative))
if found:
    print(min(found, key=lambda depth_place: depth_place[0])[1], end="")
else:
    print("!" + os.path.relpath(sysconfig.get_path("platlib", "posix_prefix",
          vars={"base": prefix, "platbase": prefix}), prefix), end="")
]=])
execute_process(COMMAND ${GRELVIAN_PYTHON_EXECUTABLE} -c "${finder}" "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE site RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GRELVIAN_PYTHON_EXECUTABLE} could not name its site directory")
endif()
set(searched TRUE)
if(site MATCHES "^!")
  string(SUBSTRING "${site}" 1 -1 site)
  set(searched FALSE)
endif()
set(site "${CMAKE_INSTALL_PREFIX}/${site}")
file(INSTALL DESTINATION "${site}" TYPE FILE FILES ${GRELVIAN_PYTHON_FILES})
if(CMAKE_INSTALL_DO_STRIP AND GRELVIAN_STRIP)
  list(GET GRELVIAN_PYTHON_FILES 0 module)
  get_filename_component(module "${module}" NAME)
  execute_process(COMMAND ${GRELVIAN_STRIP} --strip-unneeded "$ENV{DESTDIR}${site}/${module}")
endif()
if(NOT searched)
  message(STATUS "${GRELVIAN_PYTHON_EXECUTABLE} does not search ${CMAKE_INSTALL_PREFIX}: add "
    "${site} to PYTHONPATH to import grelvian")
endif()
