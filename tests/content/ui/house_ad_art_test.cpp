/*
 * Checks that the house ads never name a picture their registration does not supply. Each ad is
 * built into its own world, the sprite names are gathered from the tree, and each is looked up in
 * a library holding just the pages that ad may use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ui/house_ad_art.h"
#include "engine/core/world.h"
#include "engine/render/texture_library.h"
#include "engine/ui/image.h"

using namespace Velorin::Kivuto;

namespace {

// Walks the tree depth first without asking whether a node is active, so pictures shown later
// count too. Images with no sprite name are skipped, as they have nothing to look up.
void collectSprites(const engine::Node& n, std::vector<std::string>& out) {
    if (const auto* img = n.getComponent<engine::Image>(); img && !img->sprite.empty()) out.push_back(img->sprite);
    for (const auto& c : n.children()) collectSprites(*c, out);
}

// The banner stays up through play, so it must draw from its own small page alone; the
// full-screen ads may use both.
TEST(HouseAdArt, EveryPictureAnAdShowsIsOnThePagesItRegisters) {
    struct Case {
        const char* name;
        std::function<void(engine::Node&)> build;
        bool bannerPageOnly;
    };
    const Case cases[] = {
        {"banner", [](engine::Node& n) { buildHouseAdBanner(n); }, true},
        {"interstitial", [](engine::Node& n) { buildHouseAdInterstitial(n, 3, false); }, false},
        {"interstitial ja", [](engine::Node& n) { buildHouseAdInterstitial(n, 40, true); }, false},
        {"film", [](engine::Node& n) { buildHouseAdRewardedFilm(n, 7); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        c.build(*world.sceneRoot().addChild("Ad"));
        std::vector<std::string> sprites;
        collectSprites(world.sceneRoot(), sprites);
        // With no names the loop below would check nothing and still pass.
        ASSERT_FALSE(sprites.empty());
        // A fresh library for each case: pages left from another ad would hide a missing one.
        engine::TextureLibrary library;
        if (c.bannerPageOnly)
            registerHouseAdBannerArt(library);
        else
            registerHouseAdArt(library);
        for (const std::string& s : sprites) EXPECT_TRUE(library.sprite(s)) << s;
    }
    engine::TextureLibrary banner;
    registerHouseAdBannerArt(banner);
    EXPECT_EQ(banner.atlas(kHouseAdScreenAtlas), nullptr);
}

}  // namespace
