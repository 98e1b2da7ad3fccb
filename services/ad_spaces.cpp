/*
 * Finds the advertising faces on world objects and keeps a scene's bottom bar clear of the banner.
 * The finders share one template that goes from an object's name to a component by dynamic type,
 * so a scene needs no concrete component class. adjustBottomBar works off a flag on the banner,
 * which stays set until a placement succeeds.
 */
#include "services/ad_spaces.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Helper::Ads {
namespace {

template <class Face>
Face* faceOf(const engine::World& world, const char* object = "GoogleMobileAdsClient") {
    engine::Node* n = world.findNode(object);
    if (!n) return nullptr;
    // The first component that implements Face wins; one already due for destruction is passed
    // over, so a caller never receives a face that is about to go.
    for (const auto& c : n->components())
        if (auto* face = dynamic_cast<Face*>(c.get()); face && !c->destroyPending()) return face;
    return nullptr;
}

}  // namespace

BannerSpace* findBannerSpace(const engine::World& world) { return faceOf<BannerSpace>(world); }
InterstitialSpace* findInterstitialSpace(const engine::World& world) { return faceOf<InterstitialSpace>(world); }
RewardVideoSpace* findRewardVideoSpace(const engine::World& world) {
    return faceOf<RewardVideoSpace>(world, "RewardVideoAdManager");
}

bool adjustBottomBar(BannerSpace& banner, const engine::RectTransform& canvasRect, engine::RectTransform& bottom) {
    if (!banner.isChangeBannerHeightInPixels) return false;
    const engine::Canvas* canvas = canvasRect.node()->getComponent<engine::Canvas>();
    const float screenHeight = canvas ? canvas->screenSize().y : 0.0f;
    if (screenHeight <= 0.0f) return false;  // no screen yet: try again next frame
    const float offsetPixel = banner.bannerHeightInPixels + banner.bannerMarginPixels + banner.safeAreaOffsetPixels;
    const glm::vec2 canvasSize = canvasRect.size();
    // Screen pixels become canvas units by the ratio of the two heights: 150 pixels on a screen
    // 1920 high, with a canvas 1280 high, give 1280 * 150 / 1920 = 100.
    const float offset = canvasSize.y * offsetPixel / screenHeight;
    bottom.anchoredPosition.y = offset;
    engine::Log::info("offsetPixel:", offsetPixel, ", offset:", offset, ", Canvas.sizeDelta:", canvasSize.x, ", ",
                      canvasSize.y);
    engine::Log::info("Bottom.anchoredPosition:", bottom.anchoredPosition.x, ", ", bottom.anchoredPosition.y);
    banner.isChangeBannerHeightInPixels = false;
    return true;
}

}  // namespace Velorin::Helper::Ads
