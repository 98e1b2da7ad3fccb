// A --train file, read as the play scene's option reads it.
#include <fstream>
#include <string>

#include "composition/user_train.h"
#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_folder.h"
#include "play/game_scene.h"

namespace Velorin::Kivuto::Fuzz {

int trainEntry(const std::uint8_t* data, std::size_t size) {
    quietLog();
    const auto file = freshScratchFolder() / "train.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string why;
    // The reason is collected because a refusal must carry one: no text together with an empty
    // reason is a broken promise.
    const auto text = loadTrainOption(file.string(), &why);
    if (!text) {
        require(!why.empty(), "a train file refused without a reason");
        return 0;
    }
    // The limit is checked on the text handed back, not on the size of the input.
    require(text->size() <= kMaxTrainFileBytes, "a train file beyond its limit was taken");
    UserTrain t;
    const auto j = engine::json::parse(*text);
    // The loader hands back text, so it is parsed here once more. Whatever the loader accepted
    // must parse and read as a train.
    require(j && t.readFrom(*j), "a train file taken is not a train");
    require(t.userWagons.size() <= UserTrain::kMaxWagons, "a train of more cars than the editor makes was taken");
    require(!t.userConnecters.empty(), "a train without couplers was taken");
    return 0;
}

}  // namespace Velorin::Kivuto::Fuzz
