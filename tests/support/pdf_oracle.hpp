#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs a program and returns what it printed on standard output (tests only).
std::string run_for_output(const std::vector<std::string>& argv);

// `pdfinfo -box` of the file, as text.
std::string pdfinfo(const std::filesystem::path& pdf);

// Every stream of the file, inflated where it is compressed, one after another.
std::string pdf_streams(const std::filesystem::path& pdf);

}  // namespace testing_support
