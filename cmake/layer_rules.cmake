# The one-way layers: what each folder of the tree may see of the tree's own code. Shared by the
# include check (check_layers.cmake, on every build) and the link check (check_links.cmake, at
# configuration), so that a folder may link exactly the libraries of what it may include.
#
#   kernel <- raster <- gdi <- window <- controls <- host <- desktop
#                                  ^-- backends (sdl, headless, web), installed into window through
#                                      the display interface; the headless driver is also a host.
#   engine <- chart, picture <- shell: the program, which sees the classic declarations only.
#
# Every file of C or C++ source belongs to the longest folder below that holds it (engine/batch is
# a folder apart from engine/); a source in no folder here has no place in the layers and fails
# the check. Each folder may see itself, the classic declarations (platform/include, included as
# classic/...), and what its line names: a name ending in "/" is that folder (not the folders
# inside it that have lines of their own), any other name one file.

set(layer_folders
  platform/include platform/kernel platform/raster platform/gdi platform/window platform/controls
  platform/backend/sdl platform/backend/headless platform/backend/web platform/host platform/desktop
  web web/lesson engine engine/batch chart picture shell harness tools python bench fuzz packaging tests)

# The extensions of the files whose includes are checked: every kind of C and C++ source.
set(layer_source_extensions c cc cpp cxx c++ h hh hpp hxx h++ inc inl ipp tpp tcc)

set(down_to_kernel platform/kernel/)
set(down_to_raster ${down_to_kernel} platform/raster/)
set(down_to_gdi ${down_to_raster} platform/gdi/)
set(down_to_window ${down_to_gdi} platform/window/)
set(down_to_controls ${down_to_window} platform/controls/)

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
# The page's lesson module: the program's engine for one run's replay, and the batch engine's
# records; no window system.
set(allowed_web/lesson engine/ engine/batch/)
# The program's own code sees the classic services (the declaration of the WinMain it defines among
# them), and of the rest of the platform only its one result type. The tools' engine shares nothing with the
# program's.
set(allowed_engine "")
set(allowed_engine/batch "")
set(allowed_chart engine/)
set(allowed_picture platform/kernel/result.h)
set(allowed_shell engine/ chart/ picture/ platform/kernel/result.h)
# What tests and benchmarks share: a private X server.
set(allowed_harness "")
# Tools, benchmarks and the packaging's screenshot use the program and the public headers of what
# they measure or draw with: the headless driver's Session, not the window core's insides.
set(public_platform
  platform/kernel/result.h platform/kernel/module_path.h platform/kernel/standard_descriptors.h
  platform/raster/png.h platform/raster/png_facts.h
  platform/backend/headless/headless_session.h)
set(allowed_tools engine/ engine/batch/ chart/ ${public_platform})
set(allowed_bench engine/ engine/batch/ chart/ picture/ shell/ tools/ harness/ ${public_platform}
  platform/kernel/ platform/raster/ platform/gdi/context.h platform/window/display.h
  platform/host/run_winmain.h platform/backend/sdl/sdl_display.h)
set(allowed_packaging ${public_platform})
# The Python module: the program's engine, the batch engine, and of the tools their option rows,
# grelvian-compare's running and the charts' summaries and CSV columns, never a drawing.
set(allowed_python engine/ engine/batch/ tools/common/command_line.h tools/series/series_options.h
  tools/compare/compare_options.h tools/compare/run_settings.h tools/compare/experiment_slices.h
  tools/charts/chart_settings.h tools/charts/summary.h tools/charts/csv_table.h)
# The session fuzzer plays the program on the headless driver and looks at the window core's state
# after each step; of the desktop host it knows only the public face that a second start meets.
set(allowed_fuzz engine/ chart/ picture/ shell/ ${down_to_controls} platform/host/
  platform/backend/headless/ platform/desktop/run_program.h)
# Tests see everything they test.
set(allowed_tests "")
foreach(folder ${layer_folders})
  list(APPEND allowed_tests ${folder}/)
endforeach()

# The first parts of the tree's own include paths, and where classic/ lives.
set(layer_roots classic/)
foreach(folder ${layer_folders})
  string(REGEX REPLACE "/.*" "" root ${folder})
  list(APPEND layer_roots ${root}/)
endforeach()
list(REMOVE_DUPLICATES layer_roots)

# The folder of layer_folders that owns a path of the tree; "" when none does.
function(layer_folder_of path out)
  set(owner "")
  set(owner_length 0)
  foreach(folder ${layer_folders})
    string(FIND "${path}" "${folder}/" at)
    string(LENGTH "${folder}" length)
    if(at EQUAL 0 AND length GREATER owner_length)
      set(owner ${folder})
      set(owner_length ${length})
    endif()
  endforeach()
  set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Whether a file of folder may see the tree's path (a file or a folder ending in "/").
function(layer_permits folder path out)
  layer_folder_of("${path}" owner)
  set(permitted FALSE)
  if(owner STREQUAL folder OR owner STREQUAL "platform/include")
    set(permitted TRUE)
  endif()
  foreach(entry ${allowed_${folder}})
    if(entry STREQUAL path OR entry STREQUAL "${owner}/")
      set(permitted TRUE)
    endif()
  endforeach()
  set(${out} ${permitted} PARENT_SCOPE)
endfunction()

# Whether folder may link the library of other: it may see some of other's headers. The classic
# declarations are defined in these folders' libraries, which the code above the platform may
# link for them; inside the platform, each layer's line names the layers it uses.
set(classic_service_folders platform/kernel platform/gdi platform/window platform/controls)
function(layer_may_link folder other out)
  set(permitted FALSE)
  if(other STREQUAL folder)
    set(permitted TRUE)
  elseif(other IN_LIST classic_service_folders AND NOT folder MATCHES "^platform/")
    set(permitted TRUE)
  endif()
  foreach(entry ${allowed_${folder}})
    layer_folder_of("${entry}" entry_owner)
    if(entry_owner STREQUAL other)
      set(permitted TRUE)
    endif()
  endforeach()
  set(${out} ${permitted} PARENT_SCOPE)
endfunction()
