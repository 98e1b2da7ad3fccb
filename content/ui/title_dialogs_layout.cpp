// The title's own dialogs: settings with five switches, the credits page, the sharing panel
// and the review request. Each panel dims the screen and holds its dialog; all start hidden.
#include <string>

#include "content/ui/layout_kit.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"
#include "content/ui/title_layout.h"

namespace Velorin::Kivuto {

// A const at namespace scope would be private to this file; the extern declaration in
// title_layout.h, included above, is what lets other files link to it. The font's entry takes the
// last two lines.
const char* const kCreditsText =
    "SDL2  —  zlib License  —  © 1997-2021 Sam Lantinga\n"
    "OpenAL Soft  —  GNU LGPL 2 or later  —  © Chris Robinson and contributors\n"
    "Mesa 3D  —  MIT License  —  © the Mesa contributors\n"
    "JSON for Modern C++ (nlohmann/json)  —  MIT License  —  © 2013-2022 Niels Lohmann\n"
    "GLM  —  MIT License  —  © 2005-2015 G-Truc Creation\n"
    "stb  —  MIT License or public domain  —  © 2014-2022 Sean Barrett\n"
    "libcurl  —  curl License  —  © 1997-2022 Daniel Stenberg and contributors\n"
    "GoogleTest  —  BSD 3-Clause License  —  © 2008 Google Inc.\n"
    "Google Benchmark  —  Apache License 2.0  —  © 2015-2017 Google Inc.\n"
    "Font: Kivuto Gothic, a subset of IPA P Gothic  —  IPA Font License Agreement v1.0\n"
    "© Information-technology Promotion Agency, Japan (IPA)";

namespace {

using engine::Node;
using engine::RectTransform;

// Shared by the settings and credits dialogs, which take the same place on one panel.
constexpr glm::vec2 kDialogSize{840.0f, 580.0f};
constexpr glm::vec4 kTeal{0.16f, 0.70f, 0.66f, 1.0f};
constexpr glm::vec4 kOrange{0.96f, 0.58f, 0.20f, 1.0f};
constexpr glm::vec4 kGreen{0.27f, 0.74f, 0.35f, 1.0f};
constexpr glm::vec4 kBlue{0.26f, 0.59f, 0.91f, 1.0f};
constexpr glm::vec4 kGrey{0.62f, 0.64f, 0.70f, 1.0f};

// The frame is centred a little above the middle of the panel. The group on it lets the whole
// dialog fade as one, apart from the dimming behind it.
Node* dialog(Node& panel, const char* name, glm::vec2 size) {
    Node* d = kit::child(panel, name, {0, 68.8f}, size);
    kit::picture(d, playSprite(PlaySprite::DialogFrame), true);
    d->addComponent<engine::CanvasGroup>();
    return d;
}

// The position counts from the dialog's centre, so size has to be the size the dialog was built
// with. For 840 by 580 the button lands at (380, 250), 40 in from the upper right corner; for 840
// by 500 at (380, 210).
engine::Button* closeButton(Node& dialogNode, glm::vec2 size) {
    return kit::button(dialogNode, "Close", playSprite(PlaySprite::No), kit::kCentre,
                       {size.x * 0.5f - 40, size.y * 0.5f - 40}, 94);
}

engine::CanvasGroup* group(Node* n) { return n->addComponent<engine::CanvasGroup>(); }

// Builds the parts of one switch but picks no state: the knob stands at the right and the lit
// track and both words are left as created, so whoever binds the switch has to set all four to
// match the setting. The knob is added last to lie over the words. At the right it covers "OFF"
// and leaves "ON" free on the left.
ToggleLayout toggle(Node& row, glm::vec2 pos) {
    ToggleLayout t;
    t.root = kit::child(row, "Toggle", pos, {180, 72});
    kit::picture(t.root, titleSprite(TitleSprite::ToggleTrack), true);
    t.button = t.root->addComponent<engine::Button>();
    Node* lit = kit::pictureNode(*t.root, "Lit", titleSprite(TitleSprite::ToggleLit), {0, 0}, {180, 72});
    // The same slicing as the track, so that the two outlines match at this size.
    lit->getComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    t.lit = group(lit);
    Node* on = kit::child(*t.root, "TextOn", {-34, 0}, {80, 60});
    kit::words(on, "ON", "", 26, engine::TextAnchor::MiddleCenter, glm::vec4(1.0f));
    t.textOn = group(on);
    Node* off = kit::child(*t.root, "TextOff", {34, 0}, {80, 60});
    kit::words(off, "OFF", "", 26, engine::TextAnchor::MiddleCenter, {0.45f, 0.47f, 0.55f, 1.0f});
    t.textOff = group(off);
    // The track reaches 90 from its centre and the knob is 32 in radius, so at 51.5 a rim of 6.5
    // stays free at the end. The mirrored place is -51.5.
    Node* knob = kit::pictureNode(*t.root, "Handle", titleSprite(TitleSprite::ToggleKnob), {51.5f, 0}, {64, 64});
    t.handle = RectTransform::of(knob);
    return t;
}

struct SwitchRow {
    const char* name;
    TitleSprite icon;
    const char* japanese;
    const char* english;
};

// In the order of TitleSwitch, because buildSettingsPanel uses the same index for the row and for
// ui.toggles. A new switch needs a row here too: the loop runs to TitleSwitch::Count, not to the
// length of this table.
constexpr SwitchRow kRows[] = {
    {"Music", TitleSprite::IconMusic, "おんがく", "Music"},
    {"SoundEffects", TitleSprite::IconEffects, "こうかおん", "Sound effects"},
    {"Vibration", TitleSprite::IconVibration, "ぶるぶる", "Vibration"},
    {"Graphics", TitleSprite::IconGraphics, "きれいな がめん", "Best graphics"},
    {"Voice", TitleSprite::IconVoice, "こえ", "Voice"},
};

}  // namespace

// Puts two dialogs on one dimmed panel, the credits after the settings so that they lie on top.
// Both fill in ui as they are built, and hiding comes last.
void buildSettingsPanel(Node& canvasRoot, TitleLayout& ui) {
    Node* panel = kit::dimPanel(canvasRoot, "SubPanelSettings");
    ui.subPanelSettings = RectTransform::of(panel);

    Node* settings = dialog(*panel, "DialogSettings", kDialogSize);
    kit::label(*settings, "Title", "せってい", "Settings", 44, {0, 232}, {600, 70});
    ui.settingsClose = closeButton(*settings, kDialogSize);
    for (int i = 0; i < static_cast<int>(TitleSwitch::Count); ++i) {
        const SwitchRow& r = kRows[i];
        // Rows are 72 high and 74 apart, at y = 150, 76, 2, -72 and -146. The last one ends at
        // -182, just above the credits button, whose top is at -190; a sixth row would run into
        // it.
        Node* row = kit::child(*settings, r.name, {0, 150.0f - 74.0f * i}, {760, 72});
        kit::pictureNode(*row, "Icon", titleSprite(r.icon), {-330, 0}, {64, 64});
        kit::label(*row, "Label", r.japanese, r.english, 32, {-50, 0}, {480, 64}, engine::TextAnchor::MiddleLeft);
        ui.toggles[static_cast<std::size_t>(i)] = toggle(*row, {270, 0});
    }
    ui.credits = kit::pillButton(*settings, "Credits", "クレジット", "Credits", {0, -228}, {300, 76}, kTeal,
                                 titleSprite(TitleSprite::Pill));

    Node* credit = dialog(*panel, "DialogCredit", kDialogSize);
    kit::label(*credit, "Title", "クレジット", "Credits", 44, {0, 232}, {600, 70});
    ui.creditClose = closeButton(*credit, kDialogSize);
    kit::label(*credit, "Intro", "この ゲームは つぎの ライブラリと フォントで できています。",
               "This game is made with these libraries and this font:", 22, {0, 168}, {780, 40});
    engine::Text* body = kit::label(*credit, "Body", kCreditsText, "", 19, {0, -40}, {790, 380});
    body->lineSpacing = 1.2f;

    // Switched off on its own as well as with the panel, so that switching the panel on brings up
    // the settings alone.
    credit->setActive(false);
    panel->setActive(false);
}

void buildSharingPanel(Node& canvasRoot, TitleLayout& ui) {
    Node* panel = kit::dimPanel(canvasRoot, "SubPanelLine");
    ui.subPanelLine = RectTransform::of(panel);
    const glm::vec2 size{840, 500};
    Node* d = dialog(*panel, "DialogLine", size);
    kit::label(*d, "Title", "おともだちに おしえる", "Tell a friend", 40, {0, 190}, {640, 64});
    ui.lineClose = closeButton(*d, size);
    const std::string pill = titleSprite(TitleSprite::Pill);
    ui.lineSend = kit::pillButton(*d, "Send", "LINE で おくる", "Send with LINE", {-195, 80}, {360, 92}, kGreen, pill);
    ui.lineCopy = kit::pillButton(*d, "Copy", "ぶんを コピー", "Copy the message", {195, 80}, {360, 92}, kBlue, pill);
    kit::label(*d, "FollowCaption", "フォローする", "Follow us", 28, {0, -30}, {500, 50});
    // One row per follow button; out points to the member of ui that receives the button, so the
    // loop below can fill four differently named members.
    struct Follow {
        const char* name;
        const char* text;
        glm::vec4 tint;
        engine::Button** out;
    };
    const Follow follows[] = {{"AddFriend", "LINE", kGreen, &ui.lineAddFriend},
                              {"Twitter", "Twitter", {0.30f, 0.66f, 0.93f, 1.0f}, &ui.twitterFollow},
                              {"FaceBook", "Facebook", {0.23f, 0.35f, 0.62f, 1.0f}, &ui.faceBookFollow},
                              {"Instagram", "Instagram", {0.86f, 0.33f, 0.56f, 1.0f}, &ui.instagramFollow}};
    // Centres the four buttons as a group: i - 1.5 gives x = -285, -95, 95 and 285. At 176 wide
    // they stand 14 apart and reach 373 to each side, inside the dialog's 420. Both the 4 and the
    // 1.5 depend on the number of rows in the table.
    for (int i = 0; i < 4; ++i)
        *follows[i].out =
            kit::pillButton(*d, follows[i].name, follows[i].text, "", {(i - 1.5f) * 190.0f, -120}, {176, 76}, follows[i].tint, pill, 24);
    panel->setActive(false);
}

// Has no close button, unlike the other dialogs here: the player answers with one of the two
// buttons, so both need a handler that puts the panel away.
void buildReviewPanel(Node& canvasRoot, TitleLayout& ui) {
    Node* panel = kit::dimPanel(canvasRoot, "SubPanelReviewRequest");
    ui.subPanelReviewRequest = RectTransform::of(panel);
    Node* d = dialog(*panel, "Dialog", {660, 440});
    kit::pictureNode(*d, "Star", titleSprite(TitleSprite::ReviewStar), {0, 110}, {150, 150});
    kit::label(*d, "Message", "Kivuto は たのしい？\nレビューを かいて もらえると うれしいな",
               "Enjoying Kivuto?\nA review in the store helps us a lot.", 28, {0, -20}, {600, 110});
    const std::string pill = titleSprite(TitleSprite::Pill);
    ui.reviewLater = kit::pillButton(*d, "Later", "あとで", "Later", {-150, -150}, {260, 80}, kGrey, pill);
    ui.reviewYes = kit::pillButton(*d, "Yes", "レビューする", "Write a review", {150, -150}, {260, 80}, kOrange, pill);
    panel->setActive(false);
}

}  // namespace Velorin::Kivuto
