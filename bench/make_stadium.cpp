// Writes a reference document for trying the program on it:
//   make_stadium <file.tmlc>           the stadium (2,256 sources, 480 video channels)
//   make_stadium --small <file.tmlc>   one MADI stream and 16 video channels
#include <cstdio>
#include <cstring>

#include "document_file.hpp"
#include "support/reference_documents.hpp"

int main(int argc, char** argv) {
    const bool small = argc == 3 && std::strcmp(argv[1], "--small") == 0;
    if (argc != 2 + (small ? 1 : 0) || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "usage: make_stadium [--small] <file.tmlc>\n");
        return 2;
    }
    const auto doc = small ? make_small_configuration() : make_stadium_configuration();
    if (auto written = bench::write_document_file(doc, argv[argc - 1]); !written) {
        std::fprintf(stderr, "make_stadium: %s: %s\n", argv[argc - 1], written.error().message.c_str());
        return 1;
    }
    return 0;
}
