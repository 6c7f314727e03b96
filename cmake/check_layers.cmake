# The one-way layers, checked on every build: each folder below may include, of the project's own
# headers, only those under the prefixes on its line (its own folder and classic/ always). A file
# that includes a higher layer, or a folder of platform/ with no line here, fails the build.
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P check_layers.cmake
#
#   kernel <- raster <- gdi <- window <- controls <- host <- desktop
#                                  ^-- backends (sdl, headless, web), installed into window through
#                                      the display interface; the headless driver is also a host.
cmake_minimum_required(VERSION 3.25)

set(down_to_kernel platform/kernel/)
set(down_to_raster ${down_to_kernel} platform/raster/)
set(down_to_gdi ${down_to_raster} platform/gdi/)
set(down_to_window ${down_to_gdi} platform/window/)
set(down_to_controls ${down_to_window} platform/controls/)

set(layer_folders
  platform/include platform/kernel platform/raster platform/gdi platform/window platform/controls
  platform/backend/sdl platform/backend/headless platform/backend/web platform/host platform/desktop
  web engine chart picture shell)
set(allowed_platform/include "")
set(allowed_platform/kernel ${down_to_kernel})
set(allowed_platform/raster ${down_to_raster})
set(allowed_platform/gdi ${down_to_gdi})
set(allowed_platform/window ${down_to_window})
set(allowed_platform/controls ${down_to_controls})
set(allowed_platform/backend/sdl ${down_to_window})
set(allowed_platform/backend/web ${down_to_window})
set(allowed_platform/backend/headless ${down_to_controls} platform/host/)
set(allowed_platform/host ${down_to_controls})
set(allowed_platform/desktop ${down_to_controls} platform/host/ platform/backend/sdl/)
# The browser host: the web page's main().
set(allowed_web ${down_to_controls} platform/host/ platform/backend/web/)
# The program's own code sees the classic services, and of the platform only its one result type
# and the declaration of the WinMain it defines.
set(allowed_engine "")
set(allowed_chart engine/)
set(allowed_picture platform/kernel/result.h)
set(allowed_shell engine/ chart/ picture/ platform/host/winmain.h)

set(project_prefixes platform/ classic/ engine/ chart/ picture/ shell/ tools/ tests/ bench/ fuzz/)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<tree>")
endif()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

set(faults "")
file(GLOB platform_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/platform/backend/*)
foreach(folder ${platform_folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder} AND NOT folder STREQUAL "platform/backend"
     AND NOT folder IN_LIST layer_folders)
    list(APPEND faults "${folder}/ has no place in the layers (cmake/check_layers.cmake)")
  endif()
endforeach()

foreach(folder ${layer_folders})
  if(folder STREQUAL "platform/include")
    set(own classic/)
  else()
    set(own ${folder}/)
  endif()
  set(allowed ${own} classic/ ${allowed_${folder}})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      set(ours FALSE)
      foreach(prefix ${project_prefixes})
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          set(ours TRUE)
        endif()
      endforeach()
      if(NOT ours)
        continue()
      endif()
      set(permitted FALSE)
      foreach(prefix ${allowed})
        string(FIND "${included}" "${prefix}" at)
        if(at EQUAL 0)
          set(permitted TRUE)
        endif()
      endforeach()
      if(NOT permitted)
        list(APPEND faults "${file} includes \"${included}\", which ${folder}/ may not see")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
