/*
 * Covers the screen around scene changes by fading one CanvasGroup's alpha, and moves the loading
 * picture's train and letters. attach() fills the component from a built cover and leaves it
 * opaque. ShowCover and HideCover both go through fadeTo, which keeps a single running fade in
 * fade_ and calls the matching callback when that fade completes. DoAnimationLoading starts two
 * independent loops, one for the train and one for the letters, over the parts attach() stored.
 */
#include "shell/transition.h"

#include "content/ui/scene_chrome.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto {
namespace {

// Adds a CanvasGroup when the element has none, so the alpha has somewhere to go.
void setOpacity(engine::RectTransform* element, float alpha) {
    if (!element) return;
    engine::Node* n = element->node();
    auto* group = n->getComponent<engine::CanvasGroup>();
    if (!group) group = n->addComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

void setHeight(const engine::Ref<engine::RectTransform>& element, float y) {
    if (element) element->anchoredPosition.y = y;
}

}  // namespace

// Returns null when the cover has no root.
Transition* Transition::attach(const CoverLayout& cover) {
    if (!cover.root) return nullptr;
    // Its pictures are drawn once per run, when the first cover needs them.
    if (engine::World* w = cover.root->world())
        if (auto* renderer = w->service<engine::Renderer>()) registerCoverArt(renderer->textures());
    auto* t = cover.root->addComponent<Transition>();
    t->CoverCanvasGroup = cover.root->getComponent<engine::CanvasGroup>();
    t->Train = cover.train;
    t->Text = cover.text;
    // Stops at the shorter of the two lists; slots left empty are skipped later by
    // DoAnimationLoading.
    for (std::size_t i = 0; i < t->Words.size() && i < cover.words.size(); ++i) t->Words[i] = cover.words[i];
    t->ShowCover(false);
    return t;
}

void Transition::ShowCover(bool withFade) { fadeTo(1.0f, withFade, true); }
void Transition::HideCover(bool withFade) { fadeTo(0.0f, withFade, false); }

void Transition::fadeTo(float alpha, bool withFade, bool show) {
    if (!CoverCanvasGroup) return;
    engine::TweenManager* tweens = engine::tweensOf(node());
    // The earlier fade has to go first, or it would keep writing the same alpha against the new
    // one.
    fade_.kill();
    // Without a tween manager a requested fade also ends here: the alpha jumps and no callback
    // runs.
    if (!withFade || !tweens) {
        CoverCanvasGroup->alpha = alpha;
        return;
    }
    // The lambdas hold Refs and test them on each use, because the cover may be destroyed while
    // the tween still runs.
    engine::Ref<engine::CanvasGroup> cover = CoverCanvasGroup;
    engine::Ref<Transition> self = this;
    fade_ = tweens
                ->to<float>([cover] { return cover ? cover->alpha : 0.0f; },
                            [cover](float a) {
                                if (cover) cover->alpha = a;
                            },
                            alpha, kFadeSeconds)
                .setTarget(cover.get())
                .onComplete([self, show] {
                    if (!self) return;
                    // A copy: the callback may replace itself (it often loads a scene).
                    const auto callback = show ? self->ShowCallBack : self->HideCallBack;
                    if (callback) callback();
                });
}

engine::Sequence Transition::GetSequenceWordAnimation(engine::RectTransform* w, float delay) {
    engine::TweenManager* tweens = engine::tweensOf(node());
    if (!tweens || !w) return {};
    engine::Ref<engine::RectTransform> ref = w;
    auto hop = [&](float to) {
        return tweens
            ->to<float>([ref] { return ref ? ref->anchoredPosition.y : 0.0f; }, [ref](float y) { setHeight(ref, y); },
                        to, kWordHopSeconds)
            .setEase(engine::Ease::Linear)
            .setTarget(w);
    };
    engine::Sequence s = tweens->sequence();
    // Heights are absolute: the letter rises to 15 and comes down to 0, whatever height it had
    // before.
    s.appendInterval(delay).append(hop(kWordHop)).append(hop(0.0f)).setTarget(w);
    s.play();
    return s;
}

void Transition::DoAnimationLoading() {
    engine::TweenManager* tweens = engine::tweensOf(node());
    if (!tweens) return;
    setOpacity(Train.get(), 1.0f);
    setOpacity(Text.get(), 1.0f);

    engine::Ref<engine::RectTransform> train = Train;
    // One round lasts 0.3 s. The second wait keeps the low position visible; without it the
    // restart would raise the train again at once.
    trainLoop_ = tweens->sequence();
    trainLoop_.appendCallback([train] { setHeight(train, kTrainHigh); })
        .appendInterval(kTrainStepSeconds)
        .appendCallback([train] { setHeight(train, kTrainLow); })
        .appendInterval(kTrainStepSeconds)
        .setLoops(kLoops, engine::LoopType::Restart)
        .setTarget(this);
    trainLoop_.play();

    wordLoop_ = tweens->sequence();
    // All hops are inserted at time 0 and staggered by their own waits: letter 0 starts at once,
    // letter 9 after 1.17 s, ending at 1.37 s.
    for (int k = 0; k < kWordCount; ++k)
        if (Words[static_cast<std::size_t>(k)])
            wordLoop_.insert(0.0f, GetSequenceWordAnimation(Words[static_cast<std::size_t>(k)].get(), kWordDelayStep * k));
    wordLoop_.setLoops(kLoops, engine::LoopType::Restart).setTarget(this);
    wordLoop_.play();
}

}  // namespace Velorin::Kivuto
