// The game's static settings and persistence facade: settings toggles, stored progress,
// the user's files, and the values one scene hands to the next.
//
//   Define::world_id = "stage4";             // hand-over to the play scene
//   std::string dir = Define::path_template_dir();  // ".../WorldTemplate/"
#pragma once
#include <optional>
#include <string>

#include "composition/user_train.h"

namespace Velorin::Kivuto {

class Define {
public:
    Define() = delete;

    // --- transient values (reset at every start of the app) ---------------------
    static inline bool test_mode = false;               // developer log, test button, remote-config debug
    static inline float playTime = 0.0f;                // seconds of the last play
    static inline std::optional<std::string> world_id;  // stage chosen for play
    static inline std::optional<UserTrain> userTrain;   // train chosen for play
    static inline bool loadTitleAtFirst = true;         // the spoken title call is still due
    static inline const std::string dateFormat = "yyyyMMddHHmmss";
    static void resetTransientValues();

    // --- folders ------------------------------------------------------------------
    // Read-only data folder (shipped assets). Default: $KIVUTO_ASSETS_DIR, else the
    // source tree's assets/ ($KIVUTO_SOURCE_DIR), else "assets".
    static void setReadOnlyDataDir(std::string dir);
    static std::string readOnlyDataDir();
    // Stage templates: read-only data folder + "/WorldTemplate/".
    static std::string path_template_dir();
};

}  // namespace Velorin::Kivuto
