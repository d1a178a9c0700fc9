# The browser build's compile and link switches (included by CMakeLists.txt under Emscripten,
# before any target). bash scripts/dev web configures it with the libraries of
# scripts/web/libs.sh and copies the result into the page's folder (scripts/web/build.sh).

# The libraries are static here; their packages name the targets so.
foreach(_rq_lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${_rq_lib}::${_rq_lib} AND TARGET ${_rq_lib}::${_rq_lib}-static)
    add_library(${_rq_lib}::${_rq_lib} ALIAS ${_rq_lib}::${_rq_lib}-static)
  endif()
endforeach()

# The standard library here still keeps coroutines in <experimental/coroutine> (Coroutine.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
# The desktop build is where warnings are kept at zero (as errors, in the test preset); this
# compiler's extra opinions on the same code are left to it.
add_compile_options(-Wno-overloaded-virtual)

# What the page adds to the game files: its preparation (save folder, decoded art, start
# switches from the address) and the packed content.
set(RQ_WEB_PRE_JS ${CMAKE_CURRENT_LIST_DIR}/../../web/rollquest-pre.js)
set(RQ_WEB_DATA "" CACHE STRING "emcc --preload-file arguments for the content (set by scripts/web/build.sh)")
separate_arguments(_rq_web_words UNIX_COMMAND "${RQ_WEB_DATA}")
# Each switch with its value as one option: CMake drops repeated options otherwise.
set(_rq_web_data)
list(LENGTH _rq_web_words _rq_n)
if(_rq_n GREATER 0)
  math(EXPR _rq_last "${_rq_n} - 1")
  foreach(_rq_i RANGE 0 ${_rq_last} 2)
    math(EXPR _rq_j "${_rq_i} + 1")
    list(GET _rq_web_words ${_rq_i} _rq_flag)
    list(GET _rq_web_words ${_rq_j} _rq_value)
    list(APPEND _rq_web_data "SHELL:${_rq_flag} '${_rq_value}'")
  endforeach()
endif()

add_link_options(
  -fexceptions
  # Memory grows with the level; the start is enough for the home page and a level.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  # The player's record lives on IndexedDB (mounted by the page before the game starts).
  -lidbfs.js -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString,ccall
  -sENVIRONMENT=web
  # What SDL's browser code calls on the page (its own port would add these); in a file of
  # switches because the build tools would mangle the '$' of the names.
  @${CMAKE_CURRENT_LIST_DIR}/sdl-link.rsp
  "SHELL:--pre-js ${RQ_WEB_PRE_JS}"
  ${_rq_web_data})
