#!/usr/bin/env bash
# The layering check passes today's tree and fails each line below, alone, in a copy of it.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/../../scripts/check-layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$here/../../src" "$tmp/src"
failures=0

if ! out=$(bash "$script" "$tmp/src"); then
    echo "FAIL today's tree: $out"
    failures=$((failures + 1))
fi

# FILE (new, under src/) | the one line it holds
while IFS='|' read -r file line; do
    [ -z "$file" ] && continue
    mkdir -p "$(dirname "$tmp/src/$file")"
    printf '%s\n' "$line" >"$tmp/src/$file"
    out=$(bash "$script" "$tmp/src")
    rc=$?
    if [ $rc -ne 1 ] || ! grep -qF -- "$file:1:$line" <<<"$out"; then
        echo "FAIL $file: '$line' gave status $rc: $out"
        failures=$((failures + 1))
    fi
    rm -f "$tmp/src/$file"
done <<'CASES'
models/zz_case.hpp|#include "imgui.h"
audio_routing_model/zz_case.cpp|#include <GLFW/glfw3.h>
models/zz_case.h|#include "exports/html_report.hpp"
platform/core/zz_case.hpp|#include "edit/routing_check.hpp"
edit/zz_case.cpp|#include "exports/csv_export.hpp"
edit/zz_case.h|#include "app/app.hpp"
exports/zz_case.cpp|#include "sorlet/updater/updater.hpp"
exports/zz_case.cpp|#include "widgets/widgets.hpp"
audio_routing_editor/zz_case.cpp|#include "app/app.hpp"
audio_routing_editor_groups/zz_case.h|#include "app/ui/menus.hpp"
widgets/zz_case.cpp|#include "models/configuration_document.hpp"
widgets/zz_case.hpp|#include "platform/core/result.hpp"
widgets/zz_case.h|#include "edit/labels.hpp"
widgets/zz_case.cpp|#include "exports/csv_export.hpp"
platform/gui/zz_case.cpp|#include "models/configuration_document.hpp"
platform/gui/zz_case.cpp|#include "exports/export_error.hpp"
platform/core/zz_case.cpp|#include "audio_routing_model/channel.hpp"
platform/core/zz_case.cpp|#include "audio_routing_editor/source_rows.hpp"
platform/core/zz_case.cpp|#include "audio_routing_editor_groups/swatch.hpp"
platform/core/zz_case.h|#include "widgets/widgets.hpp"
platform/core/zz_case.cpp|#include "icon/icon.hpp"
platform/core/zz_case.cpp|#include "app/app.hpp"
platform/gui/zz_case.cpp|#include <sorlet/updater/updater.hpp>
platform/core/zz_case.cpp|  #  include "../app/app.hpp"
edit/zz_case.cpp|#include "../exports/csv_export.hpp"
audio_routing_editor/zz_case.cpp|#include "../app/app.hpp"
widgets/zz_case.cpp|#include "../models/configuration_document.hpp"
app/zz_case.cpp|#include "../edit/labels.hpp"
app/ui/zz_case.cpp|#include "menus.hpp/../../exports/csv_export.hpp"
app/zz_case.cpp|#include "./app/app.hpp"
edit/zz_case.hpp|#include <./exports/csv_export.hpp>
audio_routing_editor/zz_case.cpp|#include "audio_routing_editor_groups/group_dialogs.hpp"
platform/gui/zz_case.cpp|#include "widgets/widgets.hpp"
platform/core/zz_case.hpp|// app::updater::UpdateWorkers is handed in
platform/gui/zz_case.h|namespace sorlet {
CASES

[ $failures -eq 0 ] && echo "layering check: all cases hold"
exit $((failures > 0))
