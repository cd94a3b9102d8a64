/*
 * Checks written PDFs from outside the program. run_for_output runs a tool and returns its
 * standard output, and pdfinfo and the two readers below are built on it. Each reader runs the
 * embedded Python script in one mode, splits its output into lines and parses every line back into
 * page text or an object number. A failed run counts as a non-fatal test failure and yields empty
 * output, so the readers then return empty lists.
 */
#include "support/pdf_oracle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/process.hpp"

namespace testing_support {

// Waits up to 60 seconds. argv must not be empty, because its first element names the program in
// the failure message. That message carries the program's standard error when it ran, or the
// launch error when it did not.
std::string run_for_output(const std::vector<std::string>& argv) {
    auto r = platform::run_process(argv, std::chrono::seconds(60));
    EXPECT_TRUE(r.ok() && r.value().success())
        << argv.front() << ": " << (r.ok() ? r.value().stderr_text : r.error().message);
    return r.ok() ? r.value().stdout_bytes : std::string();
}

// The path goes to pdfinfo as a single argument, so spaces in it need no quoting.
std::string pdfinfo(const std::filesystem::path& pdf) { return run_for_output({"pdfinfo", "-box", pdf.string()}); }

namespace {

// Debian's Python reads the file as a PDF reader does: the trailer, the cross-reference table
// and the objects at their offsets; zlib inflates FlateDecode streams. Prints one line per
// result: "page <hex of the page's contents>" or "unreferenced <number>".
constexpr const char* kPdfReader = R"(import re, sys, zlib
data = open(sys.argv[2], 'rb').read()
offsets = {}
trailers = []
at = int(re.findall(rb'startxref\s+(\d+)', data)[-1])
while at is not None:
    if not data.startswith(b'xref', at):
        sys.exit('no cross-reference table at %d' % at)
    pos = at + 4
    while True:
        m = re.compile(rb'\s*(\d+) (\d+)[ \t]*\r?\n').match(data, pos)
        if not m:
            break
        first, count = int(m.group(1)), int(m.group(2))
        pos = m.end()
        for i in range(count):
            entry = data[pos:pos + 20]
            pos += 20
            if entry[17:18] == b'n':
                offsets.setdefault(first + i, int(entry[:10]))
    m = re.compile(rb'\s*trailer(.*?)startxref', re.S).match(data, pos)
    trailers.append(m.group(1))
    prev = re.search(rb'/Prev\s+(\d+)', m.group(1))
    at = int(prev.group(1)) if prev else None

def body(num):
    start = offsets[num]
    m = re.compile(rb'%d\s+\d+\s+obj' % num).match(data, start)
    if not m:
        sys.exit('object %d is not at its offset' % num)
    rest = data[m.end():]
    s = re.search(rb'(?<![A-Za-z])stream\r?\n', rest)
    e = rest.find(b'endobj')
    if s and s.start() < e:
        head = rest[:s.start()]
        length = re.search(rb'/Length\s+(\d+)(\s+\d+\s+R)?', head)
        n = int(body(int(length.group(1)))[0]) if length.group(2) else int(length.group(1))
        return head, rest[s.end():s.end() + n]
    return rest[:e], None

def refs(text):
    return [int(r) for r in re.findall(rb'(\d+)\s+\d+\s+R\b', text)]

def stream(num):
    head, raw = body(num)
    return zlib.decompress(raw) if b'/FlateDecode' in head else raw

def pages(num):
    head, _ = body(num)
    kids = re.search(rb'/Kids\s*\[([^\]]*)\]', head)
    if kids:
        for k in refs(kids.group(1)):
            yield from pages(k)
    else:
        yield head

if sys.argv[1] == 'pages':
    root = refs(re.search(rb'/Root\s+\d+\s+\d+\s+R', trailers[0]).group(0))[0]
    tree = refs(re.search(rb'/Pages\s+\d+\s+\d+\s+R', body(root)[0]).group(0))[0]
    for head in pages(tree):
        c = re.search(rb'/Contents\s*(\[[^\]]*\]|\d+\s+\d+\s+R)', head)
        text = b''.join(stream(n) for n in refs(c.group(1))) if c else b''
        print('page', text.hex())
else:
    seen, todo = set(), [r for t in trailers for r in refs(t)]
    while todo:
        n = todo.pop()
        if n in seen or n not in offsets:
            continue
        seen.add(n)
        todo.extend(refs(body(n)[0]))
    for n in sorted(set(offsets) - seen):
        print('unreferenced', n)
)";

// With -c, Python gives the script `mode` as sys.argv[1] and the path as sys.argv[2]. The output
// is cut at each newline, and a final newline adds no empty line: "a\nb\n" gives the two lines a
// and b. Text after the last newline still becomes a line.
std::vector<std::string> read_pdf(const char* mode, const std::filesystem::path& pdf) {
    const std::string out = run_for_output({"/usr/bin/python3", "-c", kPdfReader, mode, pdf.string()});
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> pdf_page_contents(const std::filesystem::path& pdf) {
    std::vector<std::string> pages;
    for (const auto& line : read_pdf("pages", pdf)) {
        // Skips the five characters "page ". A page without contents is printed as "page " and
        // comes back as an empty string.
        const std::string hex = line.substr(5);
        std::string bytes;
        // Each pair of hex digits becomes one byte, so "0a41" gives two bytes with the values 10
        // and 65. A lone last digit would be dropped.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        pages.push_back(std::move(bytes));
    }
    return pages;
}

std::vector<int> pdf_unreferenced_objects(const std::filesystem::path& pdf) {
    std::vector<int> numbers;
    // Skips "unreferenced ", which is thirteen characters. The script prints the numbers in
    // ascending order.
    for (const auto& line : read_pdf("unreferenced", pdf)) numbers.push_back(std::stoi(line.substr(13)));
    return numbers;
}

}  // namespace testing_support
