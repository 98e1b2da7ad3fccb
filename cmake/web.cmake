# The browser build (Emscripten). Header-only libraries come from the Debian packages the
# desktop uses, through a folder of links that holds nothing but them: the system include
# folder itself would bring glibc's headers into the web compiler. GL and OpenAL are the
# browser's own (-lGL, -lopenal); stb's implementations are compiled once, for the web only.
# Exceptions are caught, as on the desktop: a damaged file or answer is refused where the code
# says so, instead of ending the page (Emscripten's default lets a throw abort).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(KIVUTO_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KIVUTO_WEB_INCLUDE})
foreach(lib nlohmann glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: ./scripts/deps.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${KIVUTO_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KIVUTO_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KIVUTO_WEB_INCLUDE})
set(glm_FOUND TRUE)

add_library(stb STATIC ${PROJECT_SOURCE_DIR}/engine/platform/web/stb_implementations.c)
target_include_directories(stb PUBLIC ${KIVUTO_WEB_INCLUDE})

# WebGL2 only: the renderer's one set of shaders is GLSL ES 3.00.
add_library(kivuto_web_gl INTERFACE)
target_link_options(kivuto_web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lGL)
add_library(kivuto_web_openal INTERFACE)
target_link_options(kivuto_web_openal INTERFACE -lopenal)
