#pragma once
#include "imgui.h"

namespace audio_routing_editor_groups {

// The toolkit's standard group frame: contents inset by 6 on every side, outlined in
// the border colour with the non-interactive rounding, no fill.
class GroupFrame {
public:
    GroupFrame();
    ~GroupFrame();
    GroupFrame(const GroupFrame&) = delete;
    GroupFrame& operator=(const GroupFrame&) = delete;

private:
    ImVec2 origin_;
};

}  // namespace audio_routing_editor_groups

namespace audio_routing_editor_groups {

// Call inside a resizable dialog right after Begin: while the window is appearing it keeps
// fitting its height to the contents, so scroll areas sized from their own contents (one
// frame late) are not cut off at the first opening. The user's size is kept afterwards.
void fit_height_while_appearing();

}  // namespace audio_routing_editor_groups
