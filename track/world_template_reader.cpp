#include "track/world_template_reader.h"

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads a file as an asynchronous read would complete: on a later frame than it was asked for.
engine::Routine readAcrossFrames(engine::Files::Path path, std::optional<std::string>& out) {
    co_await engine::NextFrame{};
    out = engine::Files::readText(path);
    co_await engine::NextFrame{};
}

void failWith(WorldTemplate& out, const engine::Files::Path& file, std::string_view fault) {
    out.ok = false;
    out.error = file.string() + ": " + std::string(fault);
    engine::Log::error(out.error);
    out.done = true;
}
}  // namespace

std::optional<std::string> WorldTemplateReader::dropLeadingBytes(std::string_view bytes) {
    if (bytes.size() < 3) return std::nullopt;
    return std::string(bytes.substr(3));
}

engine::Routine WorldTemplateReader::loadWorldTemplate(std::filesystem::path templateDir, std::string template_id,
                                                       WorldTemplate& out) {
    out = WorldTemplate{};
    const auto dataPath = engine::Files::join(templateDir, template_id + ".data");
    const auto metaPath = engine::Files::join(templateDir, template_id + ".metadata");

    std::optional<std::string> bytes;
    co_await readAcrossFrames(dataPath, bytes);
    if (!bytes) co_return failWith(out, dataPath, "the file is missing or cannot be read");
    auto dataText = dropLeadingBytes(*bytes);
    if (!dataText) co_return failWith(out, dataPath, "the file is shorter than its three leading bytes");

    bytes.reset();
    co_await readAcrossFrames(metaPath, bytes);
    if (!bytes) co_return failWith(out, metaPath, "the file is missing or cannot be read");
    auto metaText = dropLeadingBytes(*bytes);
    if (!metaText) co_return failWith(out, metaPath, "the file is shorter than its three leading bytes");
    const auto j = engine::json::parse(*metaText);
    if (!j) co_return failWith(out, metaPath, "the text is not valid JSON");
    if (!j->is_object()) co_return failWith(out, metaPath, "the text is not a JSON object");
    for (const char* key : {"start_rails_ids", "end_rails_ids"})
        if (auto it = j->find(key); it != j->end() && !it->is_array())
            co_return failWith(out, metaPath, std::string("\"") + key + "\" is not a list");
    out.meta.fromJson(*j);
    out.dataText = std::move(*dataText);
    out.dataName = dataPath.string();
    out.ok = true;
    out.done = true;
}

bool WorldTemplateReader::writeWorldTemplate(const std::filesystem::path& templateDir, std::string_view template_id,
                                             const WorldMeta& meta, const WorldData& data) {
    const std::string id(template_id);
    const bool metaOk = engine::Files::writeTextAtomic(engine::Files::join(templateDir, id + ".metadata"),
                                                       std::string(kByteOrderMark) + engine::json::dumpRecord(meta));
    const bool dataOk = engine::Files::writeTextAtomic(engine::Files::join(templateDir, id + ".data"),
                                                       std::string(kByteOrderMark) + engine::json::dumpRecord(data));
    return metaOk && dataOk;
}

}  // namespace Velorin::Kivuto
