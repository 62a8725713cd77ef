# wxWidgets as two interface targets:
#   torvel::wxbase - base, xml and net only; links no GTK, for the window-less logic.
#   torvel::wxgui  - the GUI components on top of it.
# CMake's FindwxWidgets hands out variables, and a second find_package call overwrites them, so
# each set is captured right after its call. The include folders are SYSTEM so that our strict
# warning flags do not report the toolkit's headers.

function(torvel_wx_target name)
  find_package(wxWidgets 3.2 REQUIRED ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

torvel_wx_target(torvel_wxbase COMPONENTS base xml net)
torvel_wx_target(torvel_wxgui COMPONENTS core base xml net html propgrid)
add_library(torvel::wxbase ALIAS torvel_wxbase)
add_library(torvel::wxgui ALIAS torvel_wxgui)

find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
