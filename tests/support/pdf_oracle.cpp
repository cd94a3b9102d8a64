#include "support/pdf_oracle.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/process.hpp"

namespace testing_support {

std::string run_for_output(const std::vector<std::string>& argv) {
    auto r = platform::run_process(argv, std::chrono::seconds(60));
    EXPECT_TRUE(r.ok() && r.value().success()) << argv.front() << ": "
                                                 << (r.ok() ? r.value().stderr_text : r.error().message);
    return r.ok() ? r.value().stdout_bytes : std::string();
}

std::string pdfinfo(const std::filesystem::path& pdf) { return run_for_output({"pdfinfo", "-box", pdf.string()}); }

std::string pdf_streams(const std::filesystem::path& pdf) {
    // Debian's Python: zlib reads the streams as a PDF reader does.
    static const char* kScript = R"(import re, sys, zlib
data = open(sys.argv[1], 'rb').read()
for m in re.finditer(rb'stream\r?\n', data):
    body = data[m.end():]
    try:
        sys.stdout.buffer.write(zlib.decompressobj().decompress(body))
    except zlib.error:
        end = body.find(b'endstream')
        sys.stdout.buffer.write(body[:end])
    sys.stdout.buffer.write(b'\n')
)";
    return run_for_output({"/usr/bin/python3", "-c", kScript, pdf.string()});
}

}  // namespace testing_support
