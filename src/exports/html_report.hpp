#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "exports/status_pictures.hpp"
#include "models/buzz_out.hpp"
#include "models/document.hpp"

namespace exports {

// The header's badge class and the picture file for a status word. "Incomplete" shows the
// listening picture only while some, but not all, entries of the work list are Verified.
struct HtmlStatusLook {
    std::string_view css_class;
    std::string_view picture;
};
HtmlStatusLook html_status_look(std::string_view word, const std::vector<BuzzOutAssignment>& work_list);

// True when the slot notes name a failure: "fail", "error" or "missing" in any case.
bool notes_report_trouble(std::string_view notes);

// The printable report as one self-contained HTML page (UTF-8). `work_list` only chooses the
// picture; `now` is the generation time; a picture the reader cannot give is left out.
std::string export_to_html(const Document& doc, const std::vector<BuzzOutAssignment>& work_list,
                           std::chrono::system_clock::time_point now, const StatusPictureReader& read_picture);

}  // namespace exports
