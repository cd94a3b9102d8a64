#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own:
#   model (models, audio_routing_model, platform/core)  <  edit  <  editor windows  <  shell (app)
# The widget module (widgets) stands on ImGui alone, under the editor windows and the shell.
# The report writers (exports) sit on the model and edit, under the shell.
# The model, edit and report layers link no GUI, so they include no ImGui, GLFW or GTK header either.
# The platform layer serves the program and the maker's library: it includes neither and names
# neither's namespaces (app::, sorlet::), in code or comments.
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

# names FOLDER -- PATTERN: every line of any file in the folder matching PATTERN is a fault
names() {
    local dir="$src/$1" pattern="$3" hits
    [ -d "$dir" ] || return
    hits=$(grep -rnE "$pattern" "$dir")
    if [ -n "$hits" ]; then
        echo "$hits"
        names_status=1
    fi
}
names_status=0

gui='imgui|GLFW/|gtk/|gdk/|X11/|app/|audio_routing_editor/|audio_routing_editor_groups/|icon/|widgets/|platform/gui/'
check models audio_routing_model platform/core -- "$gui|edit/|exports/"
check edit -- "$gui|exports/"
check exports -- "$gui|sorlet/"
# app/ or sorlet/ at the start of the path or after any slash ("../app/" too).
check platform -- '([^>"]*/)?(sorlet|app)/'
check audio_routing_editor audio_routing_editor_groups -- 'app/'
check widgets -- "app/|audio_routing_editor/|audio_routing_editor_groups/|edit/|icon/|models/|audio_routing_model/|platform/|sorlet/|GLFW/|gtk/|gdk/|X11/"

names platform -- '(^|[^[:alnum:]_])(app|sorlet)::|namespace[[:space:]]+(app|sorlet)([^[:alnum:]_]|$)'

[ $status -ne 0 ] && echo "layering: the includes above reach into a higher layer"
[ $names_status -ne 0 ] && echo "layering: the lines above name the program's or the library's namespaces in src/platform"
if [ $status -ne 0 ] || [ $names_status -ne 0 ]; then exit 1; fi
echo "layering: ok"
