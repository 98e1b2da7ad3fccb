/*
 * Builds a clickable button out of engine nodes and makes it respond. addDemoButton lays out the
 * node tree and adds the DemoButton component last; awake then caches the components beside it,
 * synthesizes the sound and subscribes onClick to the button's event. From there a click drives
 * everything, and the parity of clicks_ decides which of the two looks is shown.
 */
#include "demo_button.h"

#include <cmath>
#include <vector>

#include "engine/app/report_sink.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace demo {
namespace {

// A soft 0.15 s chime: a sine with a quick fade-out, so the click is heard without a file.
std::shared_ptr<const engine::AudioClip> makeTone() {
    constexpr int kRate = 48000;
    // Multiplying first keeps this exact in whole numbers: 48000 * 15 / 100 is 7200, whereas 15 /
    // 100 alone would truncate to 0.
    constexpr int kFrames = kRate * 15 / 100;
    std::vector<float> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = float(i) / kRate;
        // Squared below: halfway through, fade is 0.5 and the amplitude 0.4 * 0.25 = 0.1. It is
        // almost zero at the last sample, so the tone does not break off abruptly.
        const float fade = 1.0f - float(i) / kFrames;
        samples[i] = 0.4f * fade * fade * std::sin(2.0f * 3.14159265f * 880.0f * t);
    }
    return engine::AudioClip::fromFloat("DemoTone", std::move(samples), 1, kRate);
}

engine::Text* addLabel(engine::Node& parent, const char* name, const char* text, int size, float bottom, float top) {
    engine::Node* n = parent.addChild(name);
    auto* rt = engine::RectTransform::of(n);
    rt->setAnchors({0.0f, bottom}, {1.0f, top});
    rt->sizeDelta = {0.0f, 0.0f};
    auto* label = n->addComponent<engine::Text>(text);
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return label;
}

}  // namespace

void DemoButton::awake() {
    image_ = node()->getComponent<engine::Image>();
    rect_ = engine::RectTransform::of(node());
    source_ = node()->addComponent<engine::AudioSource>();
    tone_ = makeTone();
    // The Button has to be on the node before awake runs, or the subscription is skipped and
    // clicks do nothing.
    if (auto* button = node()->getComponent<engine::Button>()) button->onClick.add([this] { onClick(); });
}

void DemoButton::onClick() {
    ++clicks_;
    // Taken after the increment, so click 1 gives the pressed look and click 2 returns to idle.
    const bool odd = clicks_ % 2 == 1;
    if (image_) image_->color = odd ? kPressedColor : kIdleColor;
    rect_->scale = odd ? glm::vec3(1.15f) : glm::vec3(1.0f);
    source_->playOneShot(tone_);
    engine::Log::info("Demo: start pressed ", clicks_);
    // Reporting is optional: in a world without a sink, the click still changes the button, sounds
    // and is logged.
    if (auto* report = world()->service<engine::ReportSink>()) {
        report->write({{"event", "demo_start_pressed"}, {"count", clicks_}, {"time", world()->time().time}});
        report->addToSummary("demo_clicks", clicks_);
    }
}

void addDemoButton(engine::World&, engine::Node& sceneRoot) {
    engine::Node* canvasNode = sceneRoot.addChild("Canvas");
    canvasNode->addComponent<engine::Canvas>();

    engine::Node* n = canvasNode->addChild("StartButton");
    auto* rt = engine::RectTransform::of(n);
    rt->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->anchoredPosition = {0.0f, 120.0f};
    rt->sizeDelta = {300.0f, 130.0f};
    n->addComponent<engine::Image>()->color = DemoButton::kIdleColor;
    n->addComponent<engine::Button>();
    addLabel(*n, "LabelJa", "はじめる", 48, 0.42f, 0.95f);
    addLabel(*n, "LabelEn", "Start", 30, 0.08f, 0.45f);
    n->addComponent<DemoButton>();
}

}  // namespace demo
