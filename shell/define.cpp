/*
 * Keeps settings, progress and train lists across runs. Single values live in the shared
 * preference store and train lists in JSON files handled by SafeFile. A value of the wrong kind
 * counts as absent, and for damaged text a spare copy, the readable part or a default takes its
 * place. Failures in flush and writeUserFile meet in noteSave, which counts them. The state is
 * static, so a change of data folder has to be followed by resetTransientValues, as useDataFolder
 * does.
 */
#include "shell/define.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "composition/available_trains.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preference_store.h"
#include "play/catalogue/train_define.h"
#include "shell/safe_file.h"

namespace Velorin::Kivuto {
namespace {

// The built-in trains, exactly as the editor lays out ten cars: car centres 3.14 apart
// starting 1.57 behind the front coupler, couplers 3.14 apart, the single-precision values
// written out in full. Parsed on every read so that callers may change their copy.
constexpr const char* kDefaultTrainText =
    R"({"userWagons":[{"trainId":"@ID@","wagonType":0,"localPosX":-1.5699996948242188,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-4.709997177124023,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-7.849996566772461,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-10.989995956420899,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-14.129996299743653,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-17.269996643066408,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-20.409996032714845,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-23.549997329711915,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":1,"localPosX":-26.689998626708986,"isOpen":false},)"
    R"({"trainId":"@ID@","wagonType":2,"localPosX":-29.829998016357423,"isOpen":false}],"userConnecters":[{"connecterType":0,"localPosX":0.0},)"
    R"({"connecterType":1,"localPosX":-3.1399993896484377},)"
    R"({"connecterType":1,"localPosX":-6.279998779296875},)"
    R"({"connecterType":1,"localPosX":-9.419998168945313},)"
    R"({"connecterType":1,"localPosX":-12.55999755859375},)"
    R"({"connecterType":1,"localPosX":-15.699996948242188},)"
    R"({"connecterType":1,"localPosX":-18.839996337890626},)"
    R"({"connecterType":1,"localPosX":-21.979997634887697},)"
    R"({"connecterType":1,"localPosX":-25.119998931884767},)"
    R"({"connecterType":1,"localPosX":-28.259998321533204},)"
    R"({"connecterType":0,"localPosX":-31.39999771118164}]})";

// The fixed text with every car of one train id.
std::string defaultTrainText(std::string_view trainId) {
    std::string text = kDefaultTrainText;
    constexpr std::string_view mark = "@ID@";
    // The search resumes after the inserted id, so even an id containing the mark could not make
    // it loop forever.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + trainId.size()))
        text.replace(at, mark.size(), trainId);
    return text;
}

// Last good copy of the unlocked list, beside the store, so that it outlives a damaged
// preference file too.
constexpr const char* kAvailableTrainsCopy = "/AvailableTrainList.bak";

// The text is built from the constant above, so a failure means that constant was edited wrongly;
// it is logged, and the train is returned as far as readFrom filled it.
UserTrain parseDefaultTrain(const std::string& text) {
    UserTrain t;
    auto j = engine::json::parse(text);
    if (!j || !t.readFrom(*j)) engine::Log::error("built-in train text does not parse");
    return t;
}

// Absent and NotANumber both lead readInt to its fallback; they are kept apart so that only a
// damaged value is logged.
enum class IntState { Absent, Number, NotANumber };

IntState intState(std::string_view key) {
    const engine::PreferenceStore& p = Define::prefs();
    // Asked first, because an absent key would also give back 0 and then 1 and be logged as
    // damaged.
    if (!p.hasKey(key)) return IntState::Absent;
    // An int reads the same whatever the fallback; anything else gives the fallback back.
    if (p.getInt(key, 0) == p.getInt(key, 1)) return IntState::Number;
    engine::Log::warning("preference ", key, " is not a number; reading it as absent");
    return IntState::NotANumber;
}

// A list is taken whole, from the file or else from its last good copy. When neither is
// whole, the trains that can still be read from the damaged text are saved (the damaged
// files stay kept aside, the unreadable trains' bytes with them): one mistyped field costs
// one train, not the list.
std::optional<UserTrains> readTrainFile(const std::filesystem::path& path) {
    // Filled by the check below as a side effect, so a text that passes need not be parsed again.
    std::optional<UserTrains> parsed;
    auto read = SafeFile::read(path, [&](std::string_view text) {
        std::size_t skipped = 0;
        parsed = UserTrains::parse(text, &skipped);
        // One unreadable train is enough to refuse the text, so a shortened list is not taken for
        // a whole one.
        return parsed.has_value() && skipped == 0;
    });
    if (read.text) return parsed;
    // Damaged files are tried in the order the read gave them, and the first with at least one
    // readable train wins; one with none is passed over so that a later one can still help.
    for (const auto& aside : read.keptAside) {
        const auto text = engine::Files::readText(aside);
        std::size_t skipped = 0;
        std::optional<UserTrains> part = text ? UserTrains::parse(*text, &skipped) : std::nullopt;
        if (!part || part->userTrains.empty()) continue;
        engine::Log::warning(path.string(), ": kept the ", part->userTrains.size(), " readable trains of ",
                             aside.string(), "; ", skipped, " could not be read");
        // When the read reports the path as not writable, the recovered list is only handed back
        // and nothing is saved.
        if (read.writable) SafeFile::write(path, engine::json::dumpRecord(*part));
        return part;
    }
    // This result also stands for a file that was not there, so callers check the path themselves
    // before writing a default.
    return std::nullopt;
}

}  // namespace

// --- transient values ------------------------------------------------------------

void Define::resetTransientValues() {
    test_mode = KIVUTO_TEST_MODE != 0;
    playTime = 0.0f;
    world_id.reset();
    userTrain.reset();
    loadTitleAtFirst = true;
    saveFailureTold = false;
    _saveFailures = 0;
    _firstSaveFailure.clear();
    // Back to unknown, so the next read of each toggle goes to the store and not to a value from
    // the previous run.
    _isMusicOn = _isSEOn = _isVibOn = _isHQOn = _isVoiceOn = settings_state::unknown;
}

// --- storage ----------------------------------------------------------------------

engine::PreferenceStore& Define::prefs() { return engine::PreferenceStore::shared(); }

void Define::useDataFolder(const std::filesystem::path& dir) {
    // The order matters: the store lives in the data folder, so the folder is set before the store
    // is reopened, and the caches are dropped last so that later reads come from the new store.
    engine::Files::setDataDir(dir);
    engine::PreferenceStore::reopenShared();
    resetTransientValues();
}

// Saves the whole store, so values set earlier without a flush, such as those of countUp, go out
// here as well.
bool Define::flush() {
    if (prefs().save()) return true;
    engine::Log::warning("preferences could not be saved to ", prefs().file().string());
    return noteSave(false, "could not save " + prefs().file().string());
}

bool Define::noteSave(bool ok, const std::string& what) {
    if (ok) return true;
    // The count is compared before it goes up, so only the first failure sets the text: after
    // three failures the count is 3 and the text is still that of the first.
    if (_saveFailures++ == 0) _firstSaveFailure = what;
    return false;
}

// The caller gets no result; a failed write shows only in saveFailures and firstSaveFailure.
void Define::writeUserFile(const char* name, const std::string& text) {
    const auto path = dataFilePath(name);
    noteSave(SafeFile::write(path, text), "could not save " + path.string());
}

std::int32_t Define::readInt(std::string_view key, std::int32_t fallback) {
    return intState(key) == IntState::Number ? prefs().getInt(key, fallback) : fallback;
}

bool Define::hasInt(std::string_view key) { return intState(key) == IntState::Number; }

// Works in 64 bits and clamps back to 32. b is held within 4294967295 either way, the full span of
// an int, which is enough to carry any a to either end. For example 2147483647 + 1 gives
// 2147483648, clamped to 2147483647, and -2147483648 with a huge b gives exactly 2147483647.
std::int32_t Define::saturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // b is clamped first so that the sum itself cannot overflow 64 bits.
    const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp(b, lo - hi, hi - lo);
    return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

std::int32_t Define::countUp(std::string_view key) {
    const std::int32_t next = saturatingAdd(readInt(key, 0), 1);
    prefs().setInt(key, next);
    return next;
}

// --- toggles ----------------------------------------------------------------------

bool Define::readToggle(settings_state& cache, const char* key) {
    // An absent or non-number key falls back to 1, so toggles start out on; any other stored
    // number, say 2, reads as off. After the first read the store is not asked again, so a value
    // set directly through prefs goes unnoticed until the caches are reset.
    if (cache == settings_state::unknown) cache = readInt(key, 1) == 1 ? settings_state::on : settings_state::off;
    return cache == settings_state::on;
}

void Define::writeToggle(settings_state& cache, const char* key, bool on) {
    // The cache changes whether or not the save succeeds, so the player's choice holds for this
    // run.
    cache = on ? settings_state::on : settings_state::off;
    prefs().setInt(key, on ? 1 : 0);
    flush();
}

bool Define::isMusicOn() { return readToggle(_isMusicOn, isMusicOnKey); }
void Define::setIsMusicOn(bool on) { writeToggle(_isMusicOn, isMusicOnKey, on); }
bool Define::isSEOn() { return readToggle(_isSEOn, isSEOnKey); }
void Define::setIsSEOn(bool on) { writeToggle(_isSEOn, isSEOnKey, on); }
bool Define::isVibOn() { return readToggle(_isVibOn, isVibOnKey); }
void Define::setIsVibOn(bool on) { writeToggle(_isVibOn, isVibOnKey, on); }
bool Define::isHQOn() { return readToggle(_isHQOn, isHQOnKey); }
void Define::setIsHQOn(bool on) { writeToggle(_isHQOn, isHQOnKey, on); }
bool Define::isVoiceOn() { return readToggle(_isVoiceOn, isVoiceOnKey); }
void Define::setIsVoiceOn(bool on) { writeToggle(_isVoiceOn, isVoiceOnKey, on); }

// --- progress ---------------------------------------------------------------------

std::int32_t Define::currentMile() { return std::max(0, readInt(prefKeyCurrentMile, 0)); }
void Define::setCurrentMile(std::int32_t miles) {
    prefs().setInt(prefKeyCurrentMile, miles);
    flush();
}
std::int32_t Define::totalMile() { return std::max(0, readInt(prefKeyTotalMile, 0)); }
void Define::setTotalMile(std::int32_t miles) {
    prefs().setInt(prefKeyTotalMile, miles);
    flush();
}

// Tries three sources in turn: the preference, the spare copy file, the catalogue's default list.
// A list from the second or third is put back into the store, so the next call can find it at the
// first step. The reasons gathered on the way go into one warning; a plain first run has none and
// logs nothing.
std::vector<std::string> Define::AvailableTrainList() {
    engine::PreferenceStore& p = prefs();
    const std::string text = p.getString(prefKeyAvailableTrainList);
    std::string what;  // the one log line describing a recovery
    if (!text.empty()) {
        if (auto stored = AvailableTrains::parse(text)) return stored->availableTrains;
        std::string aside;
        // Looks for the first free name, so earlier damaged values are not overwritten: with
        // .broken-0 taken, the text goes under .broken-1.
        for (int n = 0;; ++n) {
            aside = std::string(prefKeyAvailableTrainList) + ".broken-" + std::to_string(n);
            if (!p.hasKey(aside)) break;
        }
        // Only set here; it is saved by the flush of whichever recovery follows.
        p.setString(aside, text);
        what = std::string(prefKeyAvailableTrainList) + " is unreadable, kept under " + aside;
    }

    const auto copyPath = dataFilePath(kAvailableTrainsCopy);
    // A spare copy beside an empty preference means a list was stored before, so the copy comes
    // ahead of the default.
    if (engine::Files::exists(copyPath)) {
        auto copyText = engine::Files::readText(copyPath);
        std::optional<AvailableTrains> copy = copyText ? AvailableTrains::parse(*copyText) : std::nullopt;
        if (copy) {
            p.setString(prefKeyAvailableTrainList, *copyText);
            flush();
            engine::Log::warning(what.empty() ? std::string(prefKeyAvailableTrainList) + " is missing" : what,
                                 "; restored the last good copy");
            return copy->availableTrains;
        }
        // Has to come before setAvailableTrainList below, which writes a new copy to this same
        // path.
        auto moved = SafeFile::moveAside(copyPath);
        what += (what.empty() ? "" : "; ") + copyPath.string() + " is unreadable too" +
                (moved ? ", kept as " + moved->string() : std::string());
    }

    std::vector<std::string> ids = TrainDefine::Instance().defaultTrainList();
    setAvailableTrainList(ids);
    if (!what.empty()) engine::Log::warning(what, "; using the default");
    return ids;
}

void Define::setAvailableTrainList(const std::vector<std::string>& ids) {
    AvailableTrains record;
    record.availableTrains = ids;
    const std::string text = engine::json::dumpRecord(record);
    prefs().setString(prefKeyAvailableTrainList, text);
    // The copy is written only after the store was saved, so it does not hold a list that the
    // store failed to take.
    if (flush()) engine::Files::writeTextAtomic(dataFilePath(kAvailableTrainsCopy), text);  // a spare: no notice
}

// --- new-item flags ------------------------------------------------------------------

void Define::writeFlag(std::string key, bool value) {
    prefs().setInt(key, value ? 1 : 0);
    flush();
}

bool Define::GetIsNewStage(std::string_view stageId) {
    // Only a stored 1 counts as new; a stage that was never marked falls back to 0 and is not new.
    return readInt(std::string(prefKeyStagePrefix) + std::string(stageId), 0) == 1;
}

void Define::SetNewStageFirst(std::string_view stageId, bool value) {
    std::string key = std::string(prefKeyStagePrefix) + std::string(stageId);
    // Presence decides, not the value: a stored 0 stays 0. A key holding a non-number counts as
    // absent and is overwritten.
    if (hasInt(key)) return;
    writeFlag(std::move(key), value);
}

void Define::SetNewStage(std::string_view stageId, bool value) {
    writeFlag(std::string(prefKeyStagePrefix) + std::string(stageId), value);
}

bool Define::GetIsNewTrain(std::string_view trainId) {
    return readInt(std::string(prefKeyTrainPrefix) + std::string(trainId), 0) == 1;
}

void Define::SetNewTrain(std::string_view trainId, bool value) {
    writeFlag(std::string(prefKeyTrainPrefix) + std::string(trainId), value);
}

// --- user files -------------------------------------------------------------------------

std::filesystem::path Define::dataFilePath(std::string_view name) { return engine::Files::dataPath(name); }

UserTrains Define::userTrains() {
    const auto path = dataFilePath(userTrainsFile);
    if (auto stored = readTrainFile(path)) return *stored;
    UserTrains empty;
    // A file that exists but gave no trains is left alone, so that an empty list does not replace
    // what might still be recovered.
    if (!engine::Files::exists(path)) writeUserFile(userTrainsFile, engine::json::dumpRecord(empty));
    return empty;
}

void Define::setUserTrains(const UserTrains& trains) { writeUserFile(userTrainsFile, engine::json::dumpRecord(trains)); }

UserTrains Define::userTrainsWithSerials() {
    UserTrains trains = userTrains();
    // The list is numbered in place, and the result tells whether it has to be saved, so a list
    // that needs no numbers costs no write.
    if (trains.migrateSerials()) {
        engine::Log::info("user trains numbered from ", UserTrains::kFirstMigratedSerial, ": ", trains.ToString());
        setUserTrains(trains);
    }
    return trains;
}

UserTrains Define::playTrainHistory() {
    const auto path = dataFilePath(playTrainHistoryFile);
    if (auto stored = readTrainFile(path)) return *stored;
    UserTrains history;
    // Two built-in trains fill the three places: Type12, Type03, Type12.
    history.userTrains = {defaultTrain1(), defaultTrain2(), defaultTrain1()};
    if (!engine::Files::exists(path)) writeUserFile(playTrainHistoryFile, engine::json::dumpRecord(history));
    return history;
}

void Define::setPlayTrainHistory(const UserTrains& history) {
    writeUserFile(playTrainHistoryFile, engine::json::dumpRecord(history));
}

void Define::addPlayTrainHistory(const UserTrain& played) {
    if (played.serial.empty()) return;
    // The whole history is read, extended and written again for each train played.
    UserTrains history = playTrainHistory();
    history.AddList(played);
    setPlayTrainHistory(history);
}

UserTrain Define::defaultTrain1() { return parseDefaultTrain(defaultTrainText("Type12")); }
UserTrain Define::defaultTrain2() { return parseDefaultTrain(defaultTrainText("Type03")); }

// --- folders ------------------------------------------------------------------------------

std::string Define::path_template_dir() {
    // templateDirName begins with a slash, so trailing ones are dropped first: /data/ becomes
    // /data and then /data/WorldTemplate/.
    std::string dir = engine::Files::assetsDir().string();
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir + templateDirName;
}

}  // namespace Velorin::Kivuto
