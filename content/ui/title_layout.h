// The title scene's interface as a node tree: a full-screen start button, the logo (its
// glow, letters and white flash), the start prompt, the top bar (settings and sharing), the
// bottom bar (more apps), the settings dialog with its five switches and the credits page,
// the sharing panel, the review request, the remote notice and the tracking-permission
// dialog (both as their components expect them), the grown-up gate, the tap bursts and the
// cover. Only layout and pictures live here; the controller binds its operations to the parts.
//
//   TitleLayout ui = buildTitleLayout(sceneRoot);
//   ui.start->onClick.add([c] { c->actionStart(); });
#pragma once
#include <array>

#include "content/ui/grown_up_gate_layout.h"
#include "content/ui/scene_chrome.h"
#include "engine/core/node.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Velorin::Kivuto {

class TapEffects;

// One on/off switch: the knob slides over the track, the lit track and the words fade.
struct ToggleLayout {
    engine::Node* root = nullptr;
    engine::Button* button = nullptr;
    engine::RectTransform* handle = nullptr;
    engine::CanvasGroup* lit = nullptr;
    engine::CanvasGroup* textOn = nullptr;
    engine::CanvasGroup* textOff = nullptr;
};

enum class TitleSwitch { Music, Effects, Vibration, Graphics, Voice, Count };

struct TitleLayout {
    engine::Node* root = nullptr;  // "Canvas"
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::Button* start = nullptr;  // "StartButton", the whole screen under everything

    engine::RectTransform* TitleLogo = nullptr;
    engine::RectTransform* Logo = nullptr;
    engine::RectTransform* Logo_white = nullptr;
    engine::RectTransform* Logo_white_blur = nullptr;
    engine::RectTransform* TouchToStart = nullptr;

    engine::RectTransform* Header = nullptr;  // children "Settings" and "LINE"
    engine::Button* settings = nullptr;
    engine::Button* line = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::Button* moreApps = nullptr;

    engine::RectTransform* subPanelSettings = nullptr;  // "DialogSettings", "DialogCredit"
    std::array<ToggleLayout, static_cast<int>(TitleSwitch::Count)> toggles{};
    engine::Button* credits = nullptr;
    engine::Button* settingsClose = nullptr;
    engine::Button* creditClose = nullptr;

    engine::RectTransform* subPanelLine = nullptr;  // "DialogLine"
    engine::Button* lineClose = nullptr;
    engine::Button* lineSend = nullptr;
    engine::Button* lineCopy = nullptr;
    engine::Button* lineAddFriend = nullptr;
    engine::Button* twitterFollow = nullptr;
    engine::Button* faceBookFollow = nullptr;
    engine::Button* instagramFollow = nullptr;

    engine::RectTransform* subPanelReviewRequest = nullptr;  // "Dialog"
    engine::Button* reviewYes = nullptr;
    engine::Button* reviewLater = nullptr;

    engine::Node* commonDialog = nullptr;  // "CanvasCommonDialog", its notice "CommonDialog" below
    engine::Node* attDialog = nullptr;     // "CanvasATTDialog", its dialog "ATTDialog" below
    GrownUpGateLayout gate;
    TapEffects* tapEffects = nullptr;
    CoverLayout cover;
};

// Builds the canvas under `parent`; the pictures come from the "TitleUI" and "PlayUI" atlases.
TitleLayout buildTitleLayout(engine::Node& parent);

// The parts, each under the canvas root (title_dialogs_layout.cpp, notice_dialogs_layout.cpp).
void buildSettingsPanel(engine::Node& canvasRoot, TitleLayout& ui);
void buildSharingPanel(engine::Node& canvasRoot, TitleLayout& ui);
void buildReviewPanel(engine::Node& canvasRoot, TitleLayout& ui);
void buildNoticeDialog(engine::Node& canvasRoot, TitleLayout& ui);
void buildTrackingDialog(engine::Node& canvasRoot, TitleLayout& ui);

// The libraries and the font the game is made with, and their licences, one per line.
extern const char* const kCreditsText;

}  // namespace Velorin::Kivuto
