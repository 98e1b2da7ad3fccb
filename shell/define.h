// The game's static settings and persistence facade: the five settings toggles, stored
// progress and flags in the preference store, the user's two files in the data folder,
// and the values one scene hands to the next. Every write is saved at once.
//
//   if (Define::isVoiceOn()) ...;          Define::setIsVoiceOn(false);
//   UserTrains mine = Define::userTrains();  // created empty on first read
//   Define::world_id = "stage4";             // hand-over to the play scene
//   Define::useDataFolder(tmp);              // tests: store and files in a temp folder
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "composition/user_train.h"
#include "composition/user_trains.h"

namespace engine {
class PreferenceStore;
}

// Developer builds turn the log and the test button on (CMake option KIVUTO_TEST_MODE).
#ifndef KIVUTO_TEST_MODE
#define KIVUTO_TEST_MODE 0
#endif

namespace Velorin::Kivuto {

enum class settings_state { unknown = 0, on = 1, off = 2 };

class Define {
public:
    Define() = delete;

    // --- key names and constants ------------------------------------------------
    static constexpr const char* isMusicOnKey = "isMusicOn";
    static constexpr const char* isSEOnKey = "isSEOn";
    static constexpr const char* isVibOnKey = "isVibOn";
    static constexpr const char* isHQOnKey = "isHQOn";
    static constexpr const char* isVoiceOnKey = "isVoiceOn";
    static constexpr const char* prefKeyCurrentMile = "prefKeyCurrentMile";
    static constexpr const char* prefKeyTotalMile = "prefKeyTotalMile";
    static constexpr const char* prefKeyAvailableTrainList = "prefKeyAvailableTrainList";
    static constexpr const char* prefKeyStagePrefix = "prefKeyStage_";
    static constexpr const char* prefKeyTrainPrefix = "prefKeyTrain_";
    static constexpr const char* prefKeySetFirstValue = "prefKeySetFirstValue";
    static constexpr const char* prefKeySetFirstNTimesMile = "prefKeySetFirstNTimesMile";
    static constexpr std::int32_t prefKeySetFirstNTimesMileDefault = 1;
    static constexpr const char* prefKeySetFirstPerformanceTest = "prefKeySetFirstPerformanceTest";
    static constexpr const char* prefKeyHowManyGames = "prefKeyHowManyGames";
    static constexpr const char* keyHowManyTitleVisits = "HOWMANYGAMES";
    static constexpr const char* keyNeverDisplayReviewRequest = "NEVERDISPREVIEWREQUESTDIALOG";
    static constexpr const char* keyHowManyReviewRequestLater = "HOWMANYREVIEWREQUESTLATER";
    static constexpr const char* keyLastCallReviewDate = "LASTCALLREVIEWDATE";
    static constexpr const char* prefKeyHowManyCallInterstitial = "prefKeyHowManyCallInterstitial";
    static constexpr const char* prefKeyPlayTimeSeconds = "prefKeyPlayTimeSeconds";
    static constexpr const char* prefKeyGamePlayTimeSeconds = "prefKeyGamePlayTimeSeconds";
    static constexpr const char* prefKeyFirstBootDateTimeUTCStr = "prefKeyFirstBootDateTimeUTCStr";
    static constexpr const char* prefKeySendLogInterval = "prefKeySendLogInterval";

    static constexpr const char* fname_suffix_data = ".data";
    static constexpr const char* fname_suffix_meta = ".metadata";
    static constexpr float UseC1SqrDistance = 0.4f;
    static constexpr const char* userTrainsFile = "/UserTrains.data";
    static constexpr const char* playTrainHistoryFile = "/PlayTrainHistory.data";
    static constexpr const char* templateDirName = "/WorldTemplate/";

    // --- transient values (reset at every start of the app) ---------------------
    static inline bool test_mode = KIVUTO_TEST_MODE != 0;              // developer log, test button, remote-config debug
    static inline float playTime = 0.0f;                // seconds of the last play
    static inline std::optional<std::string> world_id;  // stage chosen for play
    static inline std::optional<UserTrain> userTrain;   // train chosen for play
    static inline bool loadTitleAtFirst = true;         // the spoken title call is still due
    static inline bool saveFailureTold = false;         // the player has seen that saving failed
    static inline const std::string dateFormat = "yyyyMMddHHmmss";
    // Transient values and toggle caches as at the start of a run.
    static void resetTransientValues();

    // --- storage ------------------------------------------------------------------
    // The preference store (in the data folder) every key below lives in.
    static engine::PreferenceStore& prefs();
    // Moves the data folder (files and store) and starts a fresh run on it: for --data-dir
    // and for tests. KIVUTO_DATA_DIR does the same from the environment.
    static void useDataFolder(const std::filesystem::path& dir);
    // Saves the store now; logs and gives false when the disk refused.
    static bool flush();
    // An int key; a value that is not a number is logged and read as absent.
    static std::int32_t readInt(std::string_view key, std::int32_t fallback);
    // Whether the key holds a number (a non-number counts as absent).
    static bool hasInt(std::string_view key);
    // Adds one to a stored counter, holding at the largest int instead of wrapping round to
    // a negative count (a non-number counts from 0). Left to the next save.
    static std::int32_t countUp(std::string_view key);
    // a + b without wrapping round: the nearest int when the sum does not fit.
    static std::int32_t saturatingAdd(std::int32_t a, std::int64_t b);

    // Saves of the store or of a user file that failed since the start of the run, and the
    // first one's text: the scenes tell the player once, the report names it.
    static std::uint32_t saveFailures() { return _saveFailures; }
    static const std::string& firstSaveFailure() { return _firstSaveFailure; }

    // --- settings toggles (cached, written through) -----------------------------
    static bool isMusicOn();
    static void setIsMusicOn(bool on);
    static bool isSEOn();
    static void setIsSEOn(bool on);
    static bool isVibOn();
    static void setIsVibOn(bool on);
    static bool isHQOn();
    static void setIsHQOn(bool on);
    static bool isVoiceOn();
    static void setIsVoiceOn(bool on);

    // --- progress -----------------------------------------------------------------
    // Never below 0: a negative stored value reads as 0.
    static std::int32_t currentMile();
    static void setCurrentMile(std::int32_t miles);
    static std::int32_t totalMile();
    static void setTotalMile(std::int32_t miles);

    // Ids of the unlocked trains; the catalogue's first 16, stored, when none are.
    static std::vector<std::string> AvailableTrainList();
    static void setAvailableTrainList(const std::vector<std::string>& ids);

    static bool GetIsNewStage(std::string_view stageId);
    // Marks a stage only once: a stage the user has already seen keeps its flag.
    static void SetNewStageFirst(std::string_view stageId, bool value);
    static void SetNewStage(std::string_view stageId, bool value);
    static bool GetIsNewTrain(std::string_view trainId);
    static void SetNewTrain(std::string_view trainId, bool value);

    // --- user files -----------------------------------------------------------------
    static std::filesystem::path dataFilePath(std::string_view name);
    // The user's trains; an empty list, written at once, on first read.
    static UserTrains userTrains();
    static void setUserTrains(const UserTrains& trains);
    // The user's trains as the creation scene loads them: a list from before serials
    // existed is numbered from 10000 and written back at once.
    static UserTrains userTrainsWithSerials();
    // The last three trains played, most recent first; three defaults on first read.
    static UserTrains playTrainHistory();
    static void setPlayTrainHistory(const UserTrains& history);
    // Puts a played train at the front of the history; trains without serial leave it alone.
    static void addPlayTrainHistory(const UserTrain& played);

    // The built-in trains, a new object on every call.
    static UserTrain defaultTrain1();
    static UserTrain defaultTrain2();

    // --- folders ------------------------------------------------------------------
    // Stage templates: read-only data folder + "/WorldTemplate/".
    static std::string path_template_dir();

private:
    static bool readToggle(settings_state& cache, const char* key);
    static void writeToggle(settings_state& cache, const char* key, bool on);
    static void writeFlag(std::string key, bool value);
    // Counts a failed save (ok false) and keeps the first one's text; gives ok back.
    static bool noteSave(bool ok, const std::string& what);
    static void writeUserFile(const char* name, const std::string& text);

    static inline settings_state _isMusicOn = settings_state::unknown;
    static inline settings_state _isSEOn = settings_state::unknown;
    static inline settings_state _isVibOn = settings_state::unknown;
    static inline settings_state _isHQOn = settings_state::unknown;
    static inline settings_state _isVoiceOn = settings_state::unknown;
    static inline std::uint32_t _saveFailures = 0;
    static inline std::string _firstSaveFailure;
};

}  // namespace Velorin::Kivuto
