// The play scene's interface as a node tree: a full-screen touch area for the railway, the
// bottom strip (joystick, camera-target buttons, speed gauge, brake and accelerator), zoom
// buttons, the return and vibration buttons, the return dialog and a pool of tap bursts.
// Only layout and pictures live here; the controller binds its operations to the parts.
//
//   PlayInterfaceLayout ui = buildPlayInterfaceLayout(sceneRoot);
//   ui.accel->down.add(...);  ui.cameraForward->onClick.add(...);
#pragma once
#include "content/ui/scene_chrome.h"
#include "engine/core/node.h"

namespace engine {
class Button;
class Canvas;
class PointerRelay;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class TapEffects;

struct PlayInterfaceLayout {
    engine::Node* root = nullptr;  // "Canvas"
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* Bottom = nullptr;
    engine::RectTransform* touchHandlingPanel = nullptr;
    engine::RectTransform* cameraJoystickParent = nullptr;
    engine::RectTransform* cameraJoystick = nullptr;
    engine::RectTransform* speedPointer = nullptr;
    engine::RectTransform* subPanelReturn = nullptr;  // with a child "Dialog"
    engine::PointerRelay* touchPanel = nullptr;
    engine::PointerRelay* accel = nullptr;
    engine::PointerRelay* brake = nullptr;
    engine::PointerRelay* zoomIn = nullptr;
    engine::PointerRelay* zoomOut = nullptr;
    engine::PointerRelay* joystick = nullptr;
    engine::Button* cameraForward = nullptr;
    engine::Button* cameraBack = nullptr;
    engine::Button* vibrate = nullptr;
    engine::Button* returnButton = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    TapEffects* tapEffects = nullptr;
    CoverLayout cover;  // "Transition": the full-screen cover
};

inline constexpr float kJoystickTravel = 40.0f;  // the knob's reach, layout units

// Builds the canvas under `parent`; the pictures come from the "PlayUI" atlas.
PlayInterfaceLayout buildPlayInterfaceLayout(engine::Node& parent);

}  // namespace Velorin::Kivuto
