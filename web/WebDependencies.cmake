# The browser build's dependencies as the targets the native build finds: SDL2, Dear ImGui, Bullet
# and SQLite built once by scripts/web into MORVANE_WEB_DEPS, and Debian's header-only libraries
# (GLM, nlohmann-json, CLI11, spdlog over fmt, stb) seen through a folder of links, since the host's
# /usr/include as a whole must stay out of a cross build.
set(MORVANE_WEB_DEPS "" CACHE PATH "Prefix of the dependencies scripts/web built for the browser")
if(NOT EXISTS "${MORVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "MORVANE_WEB_DEPS (${MORVANE_WEB_DEPS}) holds no browser dependencies: run scripts/web")
endif()
set(MORVANE_BENCH OFF CACHE BOOL "" FORCE)

set(web_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir glm nlohmann CLI spdlog fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/deps installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()

function(morvane_web_import name)
  cmake_parse_arguments(I "" "" "LIB;INCLUDE;DEFINES;LINK" ${ARGN})
  if(I_LIB)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${MORVANE_WEB_DEPS}/lib/${I_LIB})
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${I_INCLUDE}"
    INTERFACE_INCLUDE_DIRECTORIES "${I_INCLUDE}" INTERFACE_COMPILE_DEFINITIONS "${I_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${I_LINK}")
endfunction()

morvane_web_import(SQLite::SQLite3 LIB libsqlite3.a INCLUDE ${MORVANE_WEB_DEPS}/include/sqlite3)
morvane_web_import(PkgConfig::BULLET LIB libbullet.a INCLUDE ${MORVANE_WEB_DEPS}/include/bullet)
morvane_web_import(glm::glm INCLUDE ${web_headers})
morvane_web_import(nlohmann_json::nlohmann_json INCLUDE ${web_headers})
morvane_web_import(CLI11::CLI11 INCLUDE ${web_headers})
morvane_web_import(spdlog::spdlog INCLUDE ${web_headers} DEFINES FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
morvane_web_import(SDL2::SDL2 LIB libSDL2.a INCLUDE ${MORVANE_WEB_DEPS}/include)
morvane_web_import(morvane_stb_image_write LIB libstb_image_write.a)
morvane_web_import(morvane_imgui_backends LIB libimgui.a
  INCLUDE "${MORVANE_WEB_DEPS}/include/imgui;${web_headers}/stb" LINK "SDL2::SDL2;morvane_stb_image_write")

# The toolchain's C++ library has C++20 coroutines only as std::experimental ones (which its
# compiler accepts with a warning that they go in its next release), whose symmetric transfer needs
# wasm tail calls; exceptions are off unless asked for at compile and link.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
