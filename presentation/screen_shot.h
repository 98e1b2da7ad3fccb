// Developer screenshots from the keyboard: Left Shift + G writes a picture of what the
// scene camera sees, named by the local time; Left Shift + S puts each of the special
// train templates Type209/Type210 (_01 .. _03) under ShutterSpot in turn and writes one
// picture of each. Pictures keep their alpha (transparent where nothing was drawn) and go
// to the assets folder as "<name>.png" unless outputFolder says otherwise.
//
//   auto* shot = node->addComponent<ScreenShot>();
//   shot->ShutterSpot = spot;      // where the templates are placed for their picture
//   shot->findWagonTemplate = [](std::string_view name) {   // the scene's template holder
//       auto* h = TemplateHolder::Instance();
//       return h ? h->findWagonTypeTemplate(name) : nullptr;
//   };
#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Input;
class Renderer;
}  // namespace engine

namespace Velorin::Kivuto {

class ScreenShot : public engine::Component {
public:
    static constexpr int kFirstType = 209;
    static constexpr int kLastType = 210;
    static constexpr float kPause = 0.1f;

    engine::Ref<engine::Node> ShutterSpot;
    // The wagon template of that exact name among the scene's, or none; asked at each
    // capture. Templates are built from the world's registry.
    std::function<const std::string*(std::string_view)> findWagonTemplate;
    std::string outputFolder;  // empty: the assets folder
    // Set by tests and tools; none: the program's own, and the scene's first camera.
    engine::Renderer* renderer = nullptr;
    engine::Input* input = nullptr;
    engine::Ref<engine::Camera> camera;

    void update() override;
    // Start the timed captures; they run over the next frames.
    void Capture();
    void CaptureWithAlpha(std::string templateName);

    int written() const { return written_; }
    const std::string& lastPath() const { return lastPath_; }
    // "yyyy-MM-dd_HH-mm-ss" in local time.
    static std::string timeName(std::time_t when);
    // "Type209_01"; two digits at least.
    static std::string typeName(int number, const char* suffix);

private:
    engine::Routine captureRoutine();
    engine::Routine captureWithAlphaRoutine(std::string templateName);
    bool writePicture(const std::string& name);

    int written_ = 0;
    std::string lastPath_;
};

}  // namespace Velorin::Kivuto
