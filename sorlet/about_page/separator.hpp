#pragma once

namespace sorlet::about_page {

// The space a separator of these windows keeps, half above and half below its line.
inline constexpr float kSeparatorSpacing = 6.0f;

// A horizontal line with kSeparatorSpacing around it.
void separator();

// The height separator() takes in a layout: its spacing and the item spacing after each of
// its three parts (the line itself takes none).
float separator_height();

}  // namespace sorlet::about_page
