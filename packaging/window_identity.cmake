# What the desktop knows the program's windows by, built into the SDL backend: the window class,
# which the menu entry repeats as StartupWMClass, and the icon at the sizes window managers show
# in title bars, task lists and window switchers, drawn from packaging/icons/ by rsvg-convert and
# made into platform/backend/sdl's WindowIconCardinals() by make-window-icon.
#
# Included from platform/CMakeLists.txt, in the directory of grelvian_platform_sdl, whose source
# the generated file is. Sets GRELVIAN_WINDOW_CLASS in the caller's parent scope too, for the
# menu entry.
set(GRELVIAN_WINDOW_CLASS Grelvian)
set(GRELVIAN_WINDOW_CLASS ${GRELVIAN_WINDOW_CLASS} PARENT_SCOPE)
target_compile_definitions(grelvian_platform_sdl PRIVATE
  GRELVIAN_WINDOW_CLASS="${GRELVIAN_WINDOW_CLASS}")

find_program(RSVG_CONVERT_COMMAND rsvg-convert)
if(NOT RSVG_CONVERT_COMMAND)
  message(FATAL_ERROR "The window's icon is drawn with rsvg-convert (Debian: librsvg2-bin; "
    "scripts/setup.sh installs it).")
endif()
add_executable(make-window-icon ${PROJECT_SOURCE_DIR}/packaging/window_icon/make_window_icon.cpp)
target_link_libraries(make-window-icon PRIVATE PkgConfig::PNG)
set_target_properties(make-window-icon PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/window-icon)

set(window_icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/io.github.grelvian.Grelvian.svg)
set(window_icon_pictures "")
foreach(size 16 32 48 64)
  set(picture ${CMAKE_CURRENT_BINARY_DIR}/window-icon/${size}.png)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/window-icon
    COMMAND ${RSVG_CONVERT_COMMAND} --width ${size} --height ${size} --output ${picture}
            ${window_icon_svg}
    DEPENDS ${window_icon_svg}
    COMMENT "Drawing the window's ${size} x ${size} icon"
    VERBATIM)
  list(APPEND window_icon_pictures ${picture})
endforeach()
set(window_icon_source ${CMAKE_CURRENT_BINARY_DIR}/window-icon/window_icon_cardinals.cpp)
add_custom_command(
  OUTPUT ${window_icon_source}
  COMMAND make-window-icon ${window_icon_source} ${window_icon_pictures}
  DEPENDS make-window-icon ${window_icon_pictures}
  COMMENT "Building the window's icon into the SDL backend"
  VERBATIM)
target_sources(grelvian_platform_sdl PRIVATE ${window_icon_source})
