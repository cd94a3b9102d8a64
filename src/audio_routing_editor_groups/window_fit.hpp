#pragma once

namespace audio_routing_editor_groups {

// Call inside a resizable dialog right after Begin: while the window is appearing it keeps
// fitting its height to the contents, so scroll areas sized from their own contents (one
// frame late) are not cut off at the first opening. The user's size is kept afterwards.
void fit_height_while_appearing();

}  // namespace audio_routing_editor_groups
