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
#include <vector>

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

    // The largest shipped stage file is about 52 KB; anything near this is no stage.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxIdLength = 64;

    // A plain name ("stage4"): letters, digits, '_' and '-', at most kMaxIdLength of them,
    // so that it can only name files inside the template folder.
    static bool isStageId(std::string_view id);
    // The stages of a template folder: plain names with both files, sorted.
    static std::vector<std::string> stageIds(const std::filesystem::path& templateDir);

    // At least one frame per file; fills out (done is set last). Refuses an id that is not
    // a plain name, files beyond kMaxFileBytes and metadata members that do not fit.
    static engine::Routine loadWorldTemplate(std::filesystem::path templateDir, std::string template_id,
                                             WorldTemplate& out);

    // The text after the three leading bytes; none when the file is shorter than that.
    static std::optional<std::string> dropLeadingBytes(std::string_view bytes);

    // Writes both files (with a byte-order mark), each through a temp file and a rename.
    static bool writeWorldTemplate(const std::filesystem::path& templateDir, std::string_view template_id,
                                   const WorldMeta& meta, const WorldData& data);
};

}  // namespace Velorin::Kivuto
