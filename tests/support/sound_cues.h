// The game's sound manager where the scenes find it (the persistent root), with silent
// clips, and a log of what it played, and of whatever else a test notes (vibrations,
// sparkles), at the world's time: how often a cue came, and when.
//
//   testsupport::SoundCues cues{scene.world};
//   cues.attach(scene.audio);   // before a scene loads
//   EXPECT_EQ(cues.count("SE239_creation_connect"), 1);
//   EXPECT_NEAR(cues.when("SE239_creation_connect", start), 0.5, 0.02);
#pragma once
#include <string>
#include <vector>

namespace engine {
class AudioSystem;
class World;
}  // namespace engine

namespace Velorin::Kivuto {
class SoundManager;
}

namespace testsupport {

class SoundCues {
public:
    struct Cue {
        std::string what;
        double at;
    };

    explicit SoundCues(engine::World& world) : world_(world) {}
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    // Adds the "SoundManager" node, its plays noted here.
    Velorin::Kivuto::SoundManager* attach(engine::AudioSystem& audio);
    void note(std::string what);

    int count(const std::string& what, double since = 0.0) const;
    // Seconds from `since` to the first such cue at or after it; -1 when none came.
    double when(const std::string& what, double since = 0.0) const;
    const std::vector<Cue>& all() const { return cues_; }
    void clear() { cues_.clear(); }

private:
    engine::World& world_;
    std::vector<Cue> cues_;
};

}  // namespace testsupport
