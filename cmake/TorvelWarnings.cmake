# Our own code builds free of warnings; torvel_strict applies the flags to one target. Clang
# knows no -Wshadow=local (its -Wshadow also reports what shadows a member or a global).
add_library(torvel_strict INTERFACE)
target_compile_options(torvel_strict INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                       -Wnon-virtual-dtor -Woverloaded-virtual)
if(TORVEL_ASAN)
  target_compile_options(torvel_strict INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer)
  target_link_options(torvel_strict INTERFACE -fsanitize=address,undefined)
endif()

# AddressSanitizer and UBSan for the fuzz replays and the tests that run a reader under them
# (the readers' sanitized copies in tests/asan): a target that links it is compiled and linked
# with the sanitizers, and the first report ends the process.
add_library(torvel_sanitized INTERFACE)
target_compile_options(torvel_sanitized INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                       -fno-sanitize-recover=all)
target_link_options(torvel_sanitized INTERFACE -fsanitize=address,undefined)

# torvel_library(<name> [GUI] SOURCES ...) - one static library of a source folder.
# Logic libraries link wxBase only; GUI libraries link the toolkit's window components.
function(torvel_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE torvel_strict)
  if(ARG_GUI)
    target_link_libraries(${name} PUBLIC torvel::wxgui)
  else()
    target_link_libraries(${name} PUBLIC torvel::wxbase)
  endif()
endfunction()
