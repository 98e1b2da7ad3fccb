/*
 * Loads the two files of a stage template over several frames, lists the stages of a folder and
 * writes a stage back. Loading parses and checks only the metadata; the data text is handed on
 * unparsed. Failures go through failWith, and done is set last on either path, so a caller can
 * wait for done and then look at ok.
 */
#include "track/world_template_reader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {
namespace {
// Must stay three bytes long, the count dropLeadingBytes cuts off.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads a file as an asynchronous read would complete: on a later frame than it was asked for.
engine::Routine readAcrossFrames(engine::Files::Path path, std::optional<std::string>& out, std::string& why) {
    // path is held by value to outlive these waits; out and why refer to locals of the awaiting
    // routine.
    co_await engine::NextFrame{};
    out = engine::Files::readText(path, WorldTemplateReader::kMaxFileBytes, &why);
    co_await engine::NextFrame{};
}

bool plainNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void failWith(WorldTemplate& out, const engine::Files::Path& file, std::string_view fault) {
    out.ok = false;
    out.error = file.string() + ": " + std::string(fault);
    engine::Log::error(out.error);
    out.done = true;
}
}  // namespace

bool WorldTemplateReader::isStageId(std::string_view id) {
    // The empty check is needed because all_of is true for an empty range.
    return !id.empty() && id.size() <= kMaxIdLength && std::all_of(id.begin(), id.end(), plainNameChar);
}

std::vector<std::string> WorldTemplateReader::stageIds(const std::filesystem::path& templateDir) {
    std::vector<std::string> ids;
    const std::string suffix = ".data";
    for (const std::string& name : engine::Files::list(templateDir)) {
        // The size test keeps the subtraction from wrapping and skips a bare ".data". For
        // "stage4.data", 11 - 5 = 6, so the suffix is compared from 6 and the id is "stage4".
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string id = name.substr(0, name.size() - suffix.size());
        if (isStageId(id) && engine::Files::exists(engine::Files::join(templateDir, id + ".metadata")))
            ids.push_back(std::move(id));
    }
    return ids;  // the listing is sorted already
}

std::optional<std::string> WorldTemplateReader::dropLeadingBytes(std::string_view bytes) {
    // Exactly three bytes give an empty text, not none.
    if (bytes.size() < 3) return std::nullopt;
    return std::string(bytes.substr(3));
}

// out is a reference kept across frames, so it must outlive the routine.
engine::Routine WorldTemplateReader::loadWorldTemplate(std::filesystem::path templateDir, std::string template_id,
                                                       WorldTemplate& out) {
    out = WorldTemplate{};
    // Anything but a plain name could reach outside the template folder ("../../x").
    if (!isStageId(template_id))
        co_return failWith(out, templateDir, "\"" + template_id + "\" is not a stage id (letters, digits, _ and - only)");
    const auto dataPath = engine::Files::join(templateDir, template_id + ".data");
    const auto metaPath = engine::Files::join(templateDir, template_id + ".metadata");

    std::optional<std::string> bytes;
    std::string why;
    co_await readAcrossFrames(dataPath, bytes, why);
    if (!bytes) co_return failWith(out, dataPath, "the file is " + why);
    auto dataText = dropLeadingBytes(*bytes);
    if (!dataText) co_return failWith(out, dataPath, "the file is shorter than its three leading bytes");

    // dataText is its own copy, so the raw bytes can go before the next wait.
    bytes.reset();
    co_await readAcrossFrames(metaPath, bytes, why);
    if (!bytes) co_return failWith(out, metaPath, "the file is " + why);
    auto metaText = dropLeadingBytes(*bytes);
    if (!metaText) co_return failWith(out, metaPath, "the file is shorter than its three leading bytes");
    const auto j = engine::json::parse(*metaText, &why);
    if (!j) co_return failWith(out, metaPath, "the text is " + why);
    // Has to come before fromJson, which would leave a misfitting member at its default without a
    // word.
    if (auto fault = WorldMeta::findFault(*j)) co_return failWith(out, metaPath, *fault);
    out.meta.fromJson(*j);
    // Filled only after the last check, so a failed load leaves dataText empty.
    out.dataText = std::move(*dataText);
    out.dataName = dataPath.string();
    out.ok = true;
    out.done = true;
}

bool WorldTemplateReader::writeWorldTemplate(const std::filesystem::path& templateDir, std::string_view template_id,
                                             const WorldMeta& meta, const WorldData& data) {
    const std::string id(template_id);
    // Both writes run even if the first fails, so false can mean that one file was replaced and
    // the other not.
    const bool metaOk = engine::Files::writeTextAtomic(engine::Files::join(templateDir, id + ".metadata"),
                                                       std::string(kByteOrderMark) + engine::json::dumpRecord(meta));
    const bool dataOk = engine::Files::writeTextAtomic(engine::Files::join(templateDir, id + ".data"),
                                                       std::string(kByteOrderMark) + engine::json::dumpRecord(data));
    return metaOk && dataOk;
}

}  // namespace Velorin::Kivuto
