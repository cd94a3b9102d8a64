#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own:
#   model (models, audio_routing_model, platform/core)  <  edit  <  editor windows  <  shell (app)
# The widget module (ui) stands on ImGui alone, under the editor windows and the shell.
# The report writers (app/exports) sit on the model beside edit.
# The model, edit and report layers link no GUI, so they include no ImGui, GLFW or GTK header either.
set -u
src="${1:-$(dirname "$0")/../src}"
status=0

# check FOLDERS... -- PATTERN: every #include line in the folders matching PATTERN is a fault
check() {
    local pattern="${*: -1}" folders=("${@:1:$#-2}") hits
    local existing=()
    for f in "${folders[@]}"; do [ -d "$src/$f" ] && existing+=("$src/$f"); done
    [ ${#existing[@]} -eq 0 ] && return
    hits=$(grep -rnE --include='*.hpp' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" \
        "${existing[@]}")
    if [ -n "$hits" ]; then
        echo "$hits"
        status=1
    fi
}

gui='imgui|GLFW/|gtk/|gdk/|X11/|app/|audio_routing_editor/|audio_routing_editor_groups/|icon/|ui/|platform/gui/'
check models audio_routing_model platform/core -- "$gui|edit/"
check edit -- "$gui"
# The writers may include each other (app/exports/...), nothing else of the shell.
check app/exports -- "imgui|GLFW/|gtk/|gdk/|X11/|audio_routing_editor/|audio_routing_editor_groups/|icon/|ui/|platform/gui/|sorlet/|app/[^e]|app/e[^x]"
check audio_routing_editor audio_routing_editor_groups -- 'app/'
check ui -- "app/|audio_routing_editor/|audio_routing_editor_groups/|edit/|icon/|models/|audio_routing_model/|platform/|sorlet/|GLFW/|gtk/|gdk/|X11/"

if [ $status -ne 0 ]; then
    echo "layering: the includes above reach into a higher layer"
else
    echo "layering: ok"
fi
exit $status
