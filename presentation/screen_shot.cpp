/*
 * Polls the keyboard in update and hands each capture to the world's scheduler, because a picture
 * waits for the end of a frame. Both kinds of capture finish in writePicture, which draws the
 * scene into an image and saves it within one call. The batch takes its templates strictly in
 * turn: place, wait for the picture, remove, pause. Renderer, input and camera set on the
 * component win over the ones found through the world.
 */
#include "presentation/screen_shot.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {
namespace {
// A name that cannot leave the folder it is written to.
bool plainName(const std::string& s) {
    // Two dots in a row refuse a name wherever they stand, so "a..b" fails as well as "../a".
    return !s.empty() && s.find_first_of("/\\") == std::string::npos && s.find("..") == std::string::npos;
}
}  // namespace

std::string ScreenShot::timeName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The format gives 19 characters for a four-digit year, so 32 bytes hold it with its
    // terminator.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &local);
    return buf;
}

std::string ScreenShot::typeName(int number, const char* suffix) {
    char buf[16];
    // 7 becomes "07" while 209 keeps its three digits, as the width is only a minimum.
    std::snprintf(buf, sizeof buf, "%02d", number);
    return std::string("Type") + buf + (suffix ? suffix : "");
}

void ScreenShot::update() {
    engine::Input* in = input ? input : serviceFor<engine::Input>(*this);
    if (!in || !in->keyHeld(engine::Key::LeftShift)) return;
    if (in->keyPressed(engine::Key::G)) CaptureWithAlpha(timeName(std::time(nullptr)));
    if (in->keyPressed(engine::Key::S)) Capture();
}

void ScreenShot::Capture() {
    if (engine::World* w = world()) w->scheduler().start(captureRoutine(), this);
}

void ScreenShot::CaptureWithAlpha(std::string templateName) {
    if (engine::World* w = world()) w->scheduler().start(captureWithAlphaRoutine(std::move(templateName)), this);
}

engine::Routine ScreenShot::captureRoutine() {
    co_await engine::WaitSeconds{kPause};
    for (int i = kFirstType; i <= kLastType; ++i) {
        for (const char* suffix : {"_01", "_02", "_03"}) {
            const std::string name = typeName(i, suffix);
            engine::Log::info(name);
            const std::string* templ = findWagonTemplate ? findWagonTemplate(name) : nullptr;
            engine::Node* spot = ShutterSpot.get();
            engine::World* w = world();
            engine::Node* made = templ && spot && w ? w->templates().instantiate(*templ, spot) : nullptr;
            // A template the scene does not list is skipped.
            if (!made) continue;
            // The identity rotation (w comes first) and zero offset seat the template exactly on
            // the spot, whatever transform it was built with.
            made->setLocalPosition(glm::vec3(0.0f));
            made->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            co_await captureWithAlphaRoutine(name);
            // The spot is looked up again because it may have gone during the wait. Its first
            // child is the one destroyed, so the spot must be empty before a batch starts.
            if (engine::Node* s = ShutterSpot.get(); s && s->childCount() > 0) s->child(0)->destroy();
            co_await engine::WaitSeconds{kPause};
        }
    }
}

// Taken by value so that the routine owns the name while suspended; a reference could outlive the
// caller's string.
engine::Routine ScreenShot::captureWithAlphaRoutine(std::string templateName) {
    co_await engine::EndOfFrame{};
    writePicture(templateName);
}

bool ScreenShot::writePicture(const std::string& name) {
    if (!plainName(name)) {
        engine::Log::warning("screenshot: refused the name \"", name, "\"");
        return false;
    }
    engine::Renderer* r = renderer ? renderer : serviceFor<engine::Renderer>(*this);
    engine::World* w = world();
    engine::Camera* cam = camera.get();
    if (!cam && w) cam = w->sceneRoot().getComponentInChildren<engine::Camera>();
    if (!r || !r->ready() || !cam || !w) {
        engine::Log::warning("screenshot: no renderer or camera");
        return false;
    }
    // The background stays see-through: only what the camera draws is kept.
    const glm::vec4 clear = cam->clearColor;
    cam->clearColor.a = 0.0f;
    const glm::ivec2 size = r->screenSize();
    engine::RgbaImage image;
    const bool drawn = r->renderToImage(w->sceneRoot(), *cam, size.x, size.y, image);
    // Put back before any return, so a failed draw also leaves the camera's colour as it was.
    cam->clearColor = clear;
    const engine::Files::Path folder = outputFolder.empty() ? engine::Files::assetsDir() : engine::Files::Path(outputFolder);
    const std::string path = engine::Files::join(folder, name + ".png").string();
    // A failed draw skips the save, and the counter and last path change only once the file is
    // written.
    if (!drawn || !image.savePng(path)) {
        engine::Log::warning("screenshot: could not write ", path);
        return false;
    }
    ++written_;
    lastPath_ = path;
    engine::Log::info("screenshot: ", path);
    return true;
}

}  // namespace Velorin::Kivuto
