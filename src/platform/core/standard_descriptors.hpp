#pragma once

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started
// without them would hand the next file it opens (a document, the display connection) to a
// child as its standard input, output or error. Call first, before anything is opened.
void open_missing_standard_descriptors();

}  // namespace platform
