#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own:
#   model (models, audio_routing_model, platform/core)  <  edit  <  editor windows  <  shell (app)
# The group dialogs (audio_routing_editor_groups) stand on the editor's headers, never the reverse.
# The widget module (widgets) stands on ImGui alone, under the editor windows and the shell.
# The report writers (exports) sit on the model and edit, under the shell.
# The model, edit and report layers link no GUI, so they include no ImGui, GLFW or GTK header either.
# The platform layer serves the program and the maker's library: it includes neither and names
# neither's namespaces (app::, sorlet::), in code or comments.
# Includes name a header from the top of src/ (or a library's): a "./" or "../" path would
# walk around these rules (a quoted lookup falls through to src/), so it is refused
# everywhere. Every file is read, whatever its extension.
set -u
src="${1:-$(dirname "$0")/../src}"
status=0

# check FOLDERS... -- PATTERN: every #include line in the folders matching PATTERN is a fault
check() {
    local pattern="${*: -1}" folders=("${@:1:$#-2}") hits
    local existing=()
    for f in "${folders[@]}"; do [ -d "$src/$f" ] && existing+=("$src/$f"); done
    [ ${#existing[@]} -eq 0 ] && return
    hits=$(grep -rnIE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "${existing[@]}")
    if [ -n "$hits" ]; then
        echo "$hits"
        status=1
    fi
}

# names FOLDER -- PATTERN: every line of any file in the folder matching PATTERN is a fault
names() {
    local dir="$src/$1" pattern="$3" hits
    [ -d "$dir" ] || return
    hits=$(grep -rnIE "$pattern" "$dir")
    if [ -n "$hits" ]; then
        echo "$hits"
        names_status=1
    fi
}
names_status=0

# The program's folders and the maker's library, but for the platform layer and the widgets.
program='models/|audio_routing_model/|edit/|exports/|audio_routing_editor/|audio_routing_editor_groups/|icon/|app/|sorlet/'
gui='imgui|GLFW/|gtk/|gdk/|X11/|app/|audio_routing_editor/|audio_routing_editor_groups/|icon/|widgets/|platform/gui/'

check . -- '([^>"]*/)?\.\.?(/|[>"])'
relative_status=$status
status=0
check models audio_routing_model platform/core -- "$gui|edit/|exports/"
check edit -- "$gui|exports/"
check exports -- "$gui|sorlet/"
check platform -- "$program|widgets/"
check audio_routing_editor audio_routing_editor_groups -- 'app/'
check audio_routing_editor -- 'audio_routing_editor_groups/'
check widgets -- "$program|platform/|GLFW/|gtk/|gdk/|X11/"

names platform -- '(^|[^[:alnum:]_])(app|sorlet)::|namespace[[:space:]]+(app|sorlet)([^[:alnum:]_]|$)'

[ $relative_status -ne 0 ] && echo "layering: the includes above name a header by a \"./\" or \"../\" path"
[ $status -ne 0 ] && echo "layering: the includes above reach into a higher layer"
[ $names_status -ne 0 ] && echo "layering: the lines above name the program's or the library's namespaces in src/platform"
if [ $relative_status -ne 0 ] || [ $status -ne 0 ] || [ $names_status -ne 0 ]; then exit 1; fi
echo "layering: ok"
