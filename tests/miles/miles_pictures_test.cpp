// Every picture the miles screen names is in the atlases it draws from: the layout's own,
// and those its code picks for the result page by rarity and language.
#include <set>

#include "content/ui/effect_art.h"
#include "content/ui/miles_art.h"
#include "engine/ui/image.h"
#include "miles_fixture.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

class MilesPictures : public MilesTest {
protected:
    // The sprite names of every image under a node that draw from our atlases.
    static void collect(const engine::Node& n, std::set<std::string>& out) {
        if (auto* img = n.getComponent<engine::Image>(); img && !img->sprite.empty() && img->sprite.rfind("TrainAtlas/", 0) != 0)
            out.insert(img->sprite);
        for (const auto& c : n.children()) collect(*c, out);
    }
};

TEST_F(MilesPictures, EveryNamedPictureIsDrawn) {
    const auto miles = buildMilesAtlas();
    const auto effects = buildEffectAtlas();
    auto drawn = [&](const std::string& name) {
        const auto slash = name.find('/');
        const std::string atlas = name.substr(0, slash), picture = name.substr(slash + 1);
        if (atlas == kMilesAtlas) return miles->find(picture) != nullptr;
        if (atlas == kEffectAtlas) return effects->find(picture) != nullptr;
        return false;
    };
    // A train of each rarity won on a Japanese and on an English device.
    std::set<std::string> named;
    for (const char* language : {"Japanese", "English"})
        for (const char* train : {"Type201", "Type46", "Type55"}) {  // rarity 3, 2 and 1
            SCOPED_TRACE(std::string(language) + " " + train);
            DeviceProfile p;
            p.language = language;
            PlatformUtility::setProfile(p);
            if (engine::Node* old = world.sceneRoot().find("Canvas")) old->destroy();
            if (engine::Node* old = world.sceneRoot().find("StageForTrackMiles")) old->destroy();
            scene.frame();
            const std::vector<std::string> others = allBut({train});
            stored(95, 0, 2, &others);
            arrive(600.0f);
            runUntil(Phase::Spinning, 10.0f);
            mile->actionStopRoulette();
            runUntil(Phase::Result, 6.0f);
            ASSERT_EQ(mile->targetTrainId, train);
            collect(*world.sceneRoot().find("Canvas"), named);
        }
    EXPECT_GT(named.size(), 40u);
    for (const std::string& name : named) EXPECT_TRUE(drawn(name)) << name;
    for (const std::string& name : milesResultPictureNames()) EXPECT_NE(miles->find(name), nullptr) << name;
}

}  // namespace
