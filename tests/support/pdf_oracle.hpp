#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs a program and returns what it printed on standard output (tests only).
std::string run_for_output(const std::vector<std::string>& argv);

// `pdfinfo -box` of the file, as text.
std::string pdfinfo(const std::filesystem::path& pdf);

// What a reader draws: each page's /Contents, its streams inflated and joined, page by page
// in the order of the page tree. Objects are found through the cross-reference table.
std::vector<std::string> pdf_page_contents(const std::filesystem::path& pdf);

// The numbers of the objects in use that nothing reached from the trailer refers to.
std::vector<int> pdf_unreferenced_objects(const std::filesystem::path& pdf);

}  // namespace testing_support
