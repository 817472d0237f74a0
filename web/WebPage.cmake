# The browser build's program: the game as a page (morvane.html with its script, WebAssembly and
# data file: the assets folder and the interface's fonts). WebGL2 stands in for OpenGL, IndexedDB for the save
# folder's disk.
target_sources(morvane_window PRIVATE ${CMAKE_SOURCE_DIR}/platform/front/web/WebSaveSync.cpp)

add_executable(morvane ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
set_target_properties(morvane PROPERTIES SUFFIX ".html")
target_link_libraries(morvane PRIVATE morvane_app morvane_warnings)
# The interface's fonts (body, bold and display), each at the path the native build reads it from.
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(web_font_files)
foreach(font ${web_fonts})
  list(APPEND web_font_files "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(morvane PRIVATE
  -sUSE_SDL=0 # the SDL2 built from Debian's source, not the toolchain's own ports
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sMINIFY_HTML=0 # the page is small; Debian's emscripten calls its minifier wrongly
  -sEXPORTED_FUNCTIONS=_main,_morvane_web_status
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # What SDL2's browser parts call, which the toolchain adds only for its own SDL2 port (a
  # response file, since the names begin with '$', which the build's shell would expand).
  @${CMAKE_SOURCE_DIR}/web/sdl2-library.rsp
  -lidbfs.js
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  ${web_font_files})
set_property(TARGET morvane APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_SOURCE_DIR}/web/sdl2-library.rsp)
