/*
 * Builds the play scene's node tree under a given parent and hands back plain pointers to the
 * parts a controller needs. Small helpers stack up: one sets a rectangle, the next adds a picture,
 * and the button makers add the component that receives input. The order of the addChild calls
 * matters, because later siblings lie over earlier ones: touch area, controls, return dialog, tap
 * bursts, cover.
 */
#include "content/ui/play_interface_layout.h"

#include <string>

#include "content/ui/play_interface_art.h"
#include "content/ui/scene_chrome.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_relay.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effects.h"

namespace Velorin::Kivuto {
namespace {

using engine::Image;
using engine::Node;
using engine::RectTransform;

// Puts both anchors on one point, so the node measures exactly size whatever its parent measures,
// and pos is an offset from that point. Anchor {1, 0.5} with x = -86 means 86 units in from the
// right edge, halfway up.
RectTransform* place(Node* n, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = RectTransform::of(n);
    rt->setAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* picture(Node* n, PlaySprite s) {
    auto* img = n->addComponent<Image>();
    img->sprite = playSprite(s);
    img->preserveAspect = true;
    return img;
}

// Returns the node rather than the image, because callers go on to add an input component or to
// switch the image's raycastTarget off.
Node* pictureNode(Node& parent, const char* name, PlaySprite s, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    Node* n = parent.addChild(name);
    place(n, anchor, pos, size);
    picture(n, s);
    return n;
}

engine::Button* button(Node& parent, const char* name, PlaySprite s, glm::vec2 anchor, glm::vec2 pos, float size) {
    Node* n = pictureNode(parent, name, s, anchor, pos, {size, size});
    return n->addComponent<engine::Button>();
}

// For actions that last while the finger stays down. The caller gets the relay, whose down and up
// events mark the two ends of the hold; the Button on the same node is not handed out.
engine::PointerRelay* holdButton(Node& parent, const char* name, PlaySprite s, glm::vec2 anchor, glm::vec2 pos, float size) {
    Node* n = pictureNode(parent, name, s, anchor, pos, {size, size});
    // A pressed look, so a held button shows that it is held.
    n->addComponent<engine::Button>();
    return n->addComponent<engine::PointerRelay>();
}

void stretch(Node* n) { RectTransform::of(n)->stretch(); }

// Fills subPanelReturn, yes and no in ui. Nothing here hides the panel; that is left to the holder
// of subPanelReturn.
void buildReturnDialog(Node& canvasRoot, PlayInterfaceLayout& ui) {
    Node* panel = canvasRoot.addChild("SubPanelReturn");
    stretch(panel);
    ui.subPanelReturn = RectTransform::of(panel);
    auto* dim = panel->addComponent<Image>();
    dim->color = {0.05f, 0.05f, 0.15f, 0.55f};  // takes the touches meant for what lies below
    panel->addComponent<engine::CanvasGroup>();

    Node* dialog = panel->addChild("Dialog");
    place(dialog, {0.5f, 0.5f}, {0.0f, 68.8f}, {560, 400});
    auto* frame = dialog->addComponent<Image>();
    frame->sprite = playSprite(PlaySprite::DialogFrame);
    frame->type = Image::Type::Sliced;
    dialog->addComponent<engine::CanvasGroup>();
    pictureNode(*dialog, "Home", PlaySprite::DialogHome, {0.5f, 0.5f}, {0, 70}, {220, 220});
    // The two answers sit 260 units apart and are 150 wide, which leaves a gap of 110 between
    // them.
    ui.no = button(*dialog, "No", PlaySprite::No, {0.5f, 0.5f}, {-130, -110}, 150);
    ui.yes = button(*dialog, "Yes", PlaySprite::Yes, {0.5f, 0.5f}, {130, -110}, 150);
}

}  // namespace

PlayInterfaceLayout buildPlayInterfaceLayout(Node& parent) {
    PlayInterfaceLayout ui;
    Node* root = parent.addChild("Canvas");
    ui.root = root;
    ui.canvas = root->addComponent<engine::Canvas>();
    ui.canvasRect = RectTransform::of(root);

    // The railway's touch area lies under every control.
    Node* touch = root->addChild("TouchHandlingPanel");
    stretch(touch);
    ui.touchHandlingPanel = RectTransform::of(touch);
    // Fully transparent, yet needed: the image gives touches something to hit, and the relay on
    // this node passes them on.
    touch->addComponent<Image>()->color = {0, 0, 0, 0};
    ui.touchPanel = touch->addComponent<engine::PointerRelay>();

    ui.returnButton = button(*root, "BtnReturn", PlaySprite::Return, {0, 1}, {86, -86}, 124);
    ui.vibrate = button(*root, "BtnVibrate", PlaySprite::Vibrate, {1, 1}, {-86, -86}, 116);
    ui.zoomIn = holdButton(*root, "BtnZoomIn", PlaySprite::ZoomIn, {1, 0.5f}, {-86, 120}, 128);
    ui.zoomOut = holdButton(*root, "BtnZoomOut", PlaySprite::ZoomOut, {1, 0.5f}, {-86, -16}, 128);
    // The camera-target pair faces the zoom pair, so the bottom strip fits a 4:3 screen.
    ui.cameraForward = button(*root, "BtnCameraForward", PlaySprite::CameraForward, {0, 0.5f}, {86, 120}, 124);
    ui.cameraBack = button(*root, "BtnCameraBack", PlaySprite::CameraBack, {0, 0.5f}, {86, -16}, 124);

    // The bottom strip; its height above the screen edge leaves room for a banner.
    Node* bottom = root->addChild("Bottom");
    ui.Bottom = RectTransform::of(bottom);
    // Anchored to both lower corners, so a sizeDelta of 0 across means the full screen width. With
    // the pivot on the lower edge, raising anchoredPosition.y lifts the strip and all its controls
    // together.
    ui.Bottom->setAnchors({0, 0}, {1, 0});
    ui.Bottom->pivot = {0.5f, 0.0f};
    ui.Bottom->anchoredPosition = {0, 0};
    ui.Bottom->sizeDelta = {0, 240};

    Node* joy = pictureNode(*bottom, "JoystickOrbit", PlaySprite::JoystickBase, {0, 0}, {150, 130}, {210, 210});
    ui.cameraJoystickParent = RectTransform::of(joy);
    ui.joystick = joy->addComponent<engine::PointerRelay>();
    Node* knob = pictureNode(*joy, "Knob", PlaySprite::JoystickKnob, {0.5f, 0.5f}, {0, 0}, {112, 112});
    // The relay sits on the base, so the knob must let touches through to it.
    knob->getComponent<Image>()->raycastTarget = false;
    ui.cameraJoystick = RectTransform::of(knob);


    Node* gauge = pictureNode(*bottom, "SpeedGauge", PlaySprite::GaugeFace, {0.5f, 0}, {0, 84}, {250, 140.6f});
    gauge->getComponent<Image>()->raycastTarget = false;
    // The needle turns about its foot, which sits on the gauge's hub.
    Node* needle = pictureNode(*gauge, "SpeedPointer", PlaySprite::GaugeNeedle, {0.5f, 0.5f}, {0, -54.7f}, {29, 102});
    needle->getComponent<Image>()->raycastTarget = false;
    ui.speedPointer = RectTransform::of(needle);
    // A tenth of the needle's 102 units puts the turning point 10.2 above the picture's lower end.
    // Change the picture's height or foot and this must follow.
    ui.speedPointer->pivot = {0.5f, 0.1f};
    ui.speedPointer->rotation = 90.0f;

    ui.brake = holdButton(*bottom, "BtnBrake", PlaySprite::Brake, {1, 0}, {-300, 96}, 150);
    ui.accel = holdButton(*bottom, "BtnAccel", PlaySprite::Accel, {1, 0}, {-120, 120}, 184);

    // Comes after the controls so that its dimmed panel covers them.
    buildReturnDialog(*root, ui);

    ui.tapEffects = buildTapEffectPool(*root);
    // The cover lies over everything, opaque until the train runs.
    ui.cover = buildCoverLayout(*root);
    return ui;
}

}  // namespace Velorin::Kivuto
