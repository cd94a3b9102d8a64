# The third-party licences text built into the program, generated from what the build
# links. A probe program with the same link line as tumlet (but an empty licences text)
# is linked first; its ldd closure, GTK's (loaded at run time) and the sources compiled or
# embedded into the program make up the package list.
find_program(TUMLET_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
pkg_get_variable(TUMLET_GTK_LIBDIR gtk+-3.0 libdir)

add_executable(tumlet_link_probe src/main.cpp src/platform/gui/licenses_none.cpp)
target_link_libraries(tumlet_link_probe PRIVATE tumlet_app tumlet_nohooks)

set(TUMLET_LICENSES_TEXT "${CMAKE_BINARY_DIR}/third_party_licenses.txt")
add_custom_command(
  OUTPUT "${TUMLET_LICENSES_TEXT}"
  COMMAND "${TUMLET_DEBIAN_PYTHON}" "${PROJECT_SOURCE_DIR}/scripts/gen-licenses.py" "${TUMLET_LICENSES_TEXT}"
    --ldd "$<TARGET_FILE:tumlet_link_probe>" "${TUMLET_GTK_LIBDIR}/libgtk-3.so.0"
    --package nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-dejavu-extra fonts-symbola
      fonts-material-design-icons-iconfont
    --extra "imgui|${TUMLET_IMGUI_DEB_VERSION}|MIT License"
  DEPENDS tumlet_link_probe "${PROJECT_SOURCE_DIR}/scripts/gen-licenses.py"
  COMMENT "Third-party licences text"
  VERBATIM)
add_custom_target(tumlet_licenses_text DEPENDS "${TUMLET_LICENSES_TEXT}")

add_library(tumlet_licenses STATIC src/platform/gui/licenses.cpp)
target_include_directories(tumlet_licenses PUBLIC src)
tumlet_embed(tumlet_licenses res_licenses_text "${TUMLET_LICENSES_TEXT}" GENERATED)
add_dependencies(tumlet_licenses tumlet_licenses_text)
