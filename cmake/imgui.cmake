# Dear ImGui from the source unpacked by scripts/install-deps.sh.
# The one place of the version; scripts/install-deps.sh reads it from here.
set(TUMLET_IMGUI_VERSION 1.90.1)
# The revision of Debian's source package that holds it.
set(TUMLET_IMGUI_DEB_REVISION ds-1)
set(TUMLET_IMGUI_DEB_VERSION "${TUMLET_IMGUI_VERSION}+${TUMLET_IMGUI_DEB_REVISION}")
set(IMGUI_DIR "${PROJECT_SOURCE_DIR}/.deps/imgui-${TUMLET_IMGUI_VERSION}" CACHE PATH "Dear ImGui source folder")
if(NOT EXISTS "${IMGUI_DIR}/imgui.h")
  message(FATAL_ERROR "Dear ImGui not found in ${IMGUI_DIR}: run scripts/install-deps.sh")
endif()
find_package(Freetype REQUIRED)
add_library(imgui STATIC
  ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp ${IMGUI_DIR}/imgui_tables.cpp
  ${IMGUI_DIR}/imgui_widgets.cpp ${IMGUI_DIR}/imgui_demo.cpp
  ${IMGUI_DIR}/misc/cpp/imgui_stdlib.cpp ${IMGUI_DIR}/misc/freetype/imgui_freetype.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR} ${IMGUI_DIR}/misc/cpp ${IMGUI_DIR}/misc/freetype)
target_compile_definitions(imgui PUBLIC IMGUI_USE_WCHAR32 IMGUI_ENABLE_FREETYPE IMGUI_ENABLE_TEST_ENGINE
  IMGUI_DISABLE_OBSOLETE_FUNCTIONS)
target_link_libraries(imgui PUBLIC Freetype::Freetype)
set_target_properties(imgui PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(imgui_backends STATIC
  ${IMGUI_DIR}/backends/imgui_impl_glfw.cpp ${IMGUI_DIR}/backends/imgui_impl_opengl3.cpp)
target_include_directories(imgui_backends SYSTEM PUBLIC ${IMGUI_DIR}/backends)
target_link_libraries(imgui_backends PUBLIC imgui PkgConfig::GLFW OpenGL::GL ${CMAKE_DL_LIBS})
