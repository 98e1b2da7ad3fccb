/*
 * Assembles the title scene under one canvas and returns pointers to its parts; handlers and
 * animation are left to the caller. Each helper adds its nodes under the root and fills its own
 * fields of the shared TitleLayout. The order of the calls matters, because later siblings lie
 * above earlier ones: the start button comes first, under everything, then the logo, prompt and
 * bars, the panels and dialogs, the tap bursts and at last the cover.
 */
#include "content/ui/title_layout.h"

#include "content/ui/layout_kit.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"
#include "engine/ui/canvas.h"
#include "presentation/tap_effects.h"

namespace Velorin::Kivuto {
namespace {

using engine::Node;
using engine::RectTransform;

// Scales the picture to a width of 800 and keeps its proportions: 440 * 800 / 1080 gives a height
// of about 326.
constexpr glm::vec2 kLogoSize{800.0f, kLogoHeight * 800.0f / kLogoWidth};

// The same place and size for every layer, so that the outlines fall on each other; each has its
// own group to fade alone.
RectTransform* logoLayer(Node& parent, const char* name, TitleSprite sprite) {
    Node* n = kit::pictureNode(parent, name, titleSprite(sprite), {0, 0}, kLogoSize);
    n->addComponent<engine::CanvasGroup>();
    return RectTransform::of(n);
}

void buildLogo(Node& root, TitleLayout& ui) {
    Node* logo = kit::child(root, "TitleLogo", {0, 210}, kLogoSize);
    ui.TitleLogo = RectTransform::of(logo);
    // The glow behind the letters, the white flash over them.
    ui.Logo_white_blur = logoLayer(*logo, "Logo_white_blur", TitleSprite::LogoWhiteBlur);
    ui.Logo = logoLayer(*logo, "Logo", TitleSprite::Logo);
    ui.Logo_white = logoLayer(*logo, "Logo_white", TitleSprite::LogoWhite);
    // The flash starts invisible, or it would hide the coloured letters below it.
    ui.Logo_white->node()->getComponent<engine::CanvasGroup>()->alpha = 0.0f;
    // A child of the letters' layer, so it moves and fades with them and the flash passes over it.
    Node* ribbon = kit::child(*ui.Logo->node(), "Subtitle", {0, -kLogoSize.y * 0.5f + 18}, {420, 64});
    kit::picture(ribbon, titleSprite(TitleSprite::Pill), true)->color = {0.98f, 0.55f, 0.22f, 1.0f};
    Node* words = ribbon->addChild("Text");
    RectTransform::of(words)->stretch();
    kit::words(words, "でんしゃで あそぼう！", "Let's play trains!", 30, engine::TextAnchor::MiddleCenter, glm::vec4(1.0f));
}

void buildPrompt(Node& root, TitleLayout& ui) {
    Node* prompt = kit::child(root, "TouchToStart", {0, -262}, {520, 96});
    ui.TouchToStart = RectTransform::of(prompt);
    kit::picture(prompt, titleSprite(TitleSprite::Pill), true)->color = {1.0f, 1.0f, 1.0f, 0.92f};
    // The prompt lies over the start button. With this and the group's setting below, a tap on the
    // words goes through to that button.
    prompt->getComponent<engine::Image>()->raycastTarget = false;
    prompt->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    Node* words = prompt->addChild("Text");
    RectTransform::of(words)->stretch();
    kit::words(words, "タッチして スタート！", "Tap to start!", 44, engine::TextAnchor::MiddleCenter,
               {0.90f, 0.30f, 0.26f, 1.0f});
}

void buildBars(Node& root, TitleLayout& ui) {
    Node* header = root.addChild("Header");
    ui.Header = RectTransform::of(header);
    // Stretched along the top edge: the width follows the canvas and the height is 150. The bar
    // has no image of its own, so taps beside its buttons still reach the start button.
    ui.Header->setAnchors({0, 1}, {1, 1});
    ui.Header->pivot = {0.5f, 1.0f};
    ui.Header->anchoredPosition = {0, 0};
    ui.Header->sizeDelta = {0, 150};
    header->addComponent<engine::CanvasGroup>();
    // Settings stands left of sharing, and takes its place when sharing is not offered.
    ui.settings = kit::button(*header, "Settings", titleSprite(TitleSprite::Settings), {1, 0.5f}, {-200, 0}, 110);
    ui.line = kit::button(*header, "LINE", titleSprite(TitleSprite::Share), {1, 0.5f}, {-80, 0}, 110);

    Node* bottom = root.addChild("Bottom");
    ui.Bottom = RectTransform::of(bottom);
    ui.Bottom->setAnchors({0, 0}, {1, 0});
    ui.Bottom->pivot = {0.5f, 0.0f};
    ui.Bottom->anchoredPosition = {0, 0};
    ui.Bottom->sizeDelta = {0, 140};
    ui.moreApps = kit::button(*bottom, "MoreApps", titleSprite(TitleSprite::MoreApps), {0, 0.5f}, {80, 0}, 104);
}

}  // namespace

TitleLayout buildTitleLayout(Node& parent) {
    TitleLayout ui;
    Node* root = parent.addChild("Canvas");
    ui.root = root;
    ui.canvas = root->addComponent<engine::Canvas>();
    ui.canvasRect = RectTransform::of(root);

    // A tap anywhere that no other control takes starts the game.
    Node* start = root->addChild("StartButton");
    RectTransform::of(start)->stretch();
    // Fully transparent, but needed: the image is what gives the button an area to be touched.
    start->addComponent<engine::Image>()->color = {0, 0, 0, 0};
    ui.start = start->addComponent<engine::Button>();

    buildLogo(*root, ui);
    buildPrompt(*root, ui);
    buildBars(*root, ui);
    buildSettingsPanel(*root, ui);
    buildSharingPanel(*root, ui);
    buildReviewPanel(*root, ui);
    buildNoticeDialog(*root, ui);
    buildTrackingDialog(*root, ui);
    ui.gate = buildGrownUpGateLayout(*root);

    ui.tapEffects = buildTapEffectPool(*root);
    // The cover lies over everything, opaque until the remote values are in.
    ui.cover = buildCoverLayout(*root);
    return ui;
}

}  // namespace Velorin::Kivuto
