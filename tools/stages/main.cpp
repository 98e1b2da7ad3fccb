// kivuto_stage_author OUT_DIR DESCRIPTION...: writes <id>.data and <id>.metadata of every
// described stage into OUT_DIR (the shipped ones live in assets/WorldTemplate).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/stages/stage_author.h"
#include "tools/stages/stage_description.h"
#include "track/world_template_reader.h"

using namespace Velorin::Kivuto;

// Exit code 2 means bad usage, 1 that at least one description failed, 0 that all were written. A
// failed description is reported and skipped, so the others are still authored.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR DESCRIPTION...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            ++failures;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Declared inside the loop, so a message from one description cannot show up under the
        // next.
        std::string error;
        auto d = Tools::StageDescriptionParser::parse(text.str(), error);
        // Authoring runs only on a parsed description; either way an empty stage leads to the one
        // error branch below.
        auto stage = d ? Tools::StageAuthor::author(*d, error) : std::nullopt;
        if (!stage) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            ++failures;
            continue;
        }
        // The id comes from the description, not from the input's file name.
        if (!WorldTemplateReader::writeWorldTemplate(argv[1], stage->meta.world_id, stage->meta, stage->data)) {
            std::fprintf(stderr, "%s: cannot write into %s\n", argv[i], argv[1]);
            ++failures;
            continue;
        }
        std::printf("%s: %zu rails, %zu pins, %zu scenery objects\n", stage->meta.world_id.c_str(),
                    stage->data.rails.size(), stage->data.pins.size(), stage->data.independent_sights.size());
    }
    return failures == 0 ? 0 : 1;
}
