// Reads a stage template (<id>.data and <id>.metadata in the template folder) across frames,
// and writes one (for authoring tools). Each file starts with three bytes (a byte-order
// mark) that are dropped unchecked.
//
//   WorldTemplate t;
//   co_await WorldTemplateReader::loadWorldTemplate(Define::path_template_dir(), "stage4", t);
//   if (!t.ok) { showError(t.error); co_return; }
//   auto r = worldBuilder._deserializeWorld(t.dataText, t.meta, t.meta.first_target_pin_id,
//                                           t.meta.first_target_rail_id, false, cars, t.dataName);
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "track/world_data.h"
#include "track/world_meta.h"

namespace Velorin::Kivuto {

struct WorldTemplate {
    bool done = false;
    bool ok = false;
    std::string error;     // the logged line when not ok
    std::string dataText;  // the data file's text, for the world builder
    std::string dataName;  // the data file's path, for the builder's log lines
    WorldMeta meta;
};

class WorldTemplateReader {
public:
    WorldTemplateReader() = delete;

    // At least one frame per file; fills out (done is set last).
    static engine::Routine loadWorldTemplate(std::filesystem::path templateDir, std::string template_id,
                                             WorldTemplate& out);

    // The text after the three leading bytes; none when the file is shorter than that.
    static std::optional<std::string> dropLeadingBytes(std::string_view bytes);

    // Writes both files (with a byte-order mark), each through a temp file and a rename.
    static bool writeWorldTemplate(const std::filesystem::path& templateDir, std::string_view template_id,
                                   const WorldMeta& meta, const WorldData& data);
};

}  // namespace Velorin::Kivuto
