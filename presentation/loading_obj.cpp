/*
 * Drives the mark by a sink tween whose completion calls ObjAnimation again, so each 5 s pass
 * starts the next for as long as loop is set. In the long version a pass also starts a delayed
 * climb and flip for each letter. The climb height builds up in yy from pass to pass, and
 * ObjAnimationPause stops the tweens and resets it. The letter lists and the mark's home position
 * come from awake, which must run before the others.
 */
#include "presentation/loading_obj.h"

#include "engine/tween/param_tween.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

using engine::ParamTween;

// The order must match the two arrays in awake, which are paired with these names by index.
const std::array<const char*, LoadingObj::kLetters>& LoadingObj::letterNames() {
    static const std::array<const char*, kLetters> names{"L", "O", "A", "D", "I", "N", "G", "N2", "I2", "D2", "A2", "O2"};
    return names;
}

void LoadingObj::awake() {
    std::array<engine::Ref<engine::Node>*, kLetters> letters{&objL, &objO, &objA, &objD, &objI, &objN,
                                                             &objG, &objN2, &objI2, &objD2, &objA2, &objO2};
    std::array<engine::Ref<engine::Node>*, kLetters> kids{&childL, &childO, &childA, &childD, &childI, &childN,
                                                          &childG, &childN2, &childI2, &childD2, &childA2, &childO2};
    // Letters not set in the layout are found by name, each with its first child.
    for (int i = 0; i < kLetters; ++i) {
        // The search goes through all depths, and a letter that is not found stays empty.
        if (!*letters[i]) *letters[i] = node()->findDeep(letterNames()[i]);
        if (!*kids[i])
            if (engine::Node* l = letters[i]->get()) *kids[i] = l->child(0);
    }
    // The wave runs round the ring from the last letter back to the first.
    objs.clear();
    // Both lists are filled in step, so index k means a letter and its own child. O2 comes first
    // and L last.
    children.clear();
    for (int i = kLetters - 1; i >= 0; --i) {
        objs.push_back(*letters[i]);
        children.push_back(*kids[i]);
    }
    // Home position, to which ObjAnimationPause returns the mark.
    pos = node()->localPosition();
}

void LoadingObj::ObjAnimationPlay(bool _longVersion) {
    longVersion = _longVersion;
    loop = true;
    ObjAnimation();
}

// Runs one pass. The check on loop ends the chain if a completion arrives after a pause.
void LoadingObj::ObjAnimation() {
    if (!loop) return;
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    // The climb target is absolute and grows by 2 each pass: 3, then 5, then 7.
    yy += kClimb;
    engine::Ref<LoadingObj> self = this;
    ParamTween::moveBy(*tw, node(),
                       {{"y", kSink},
                        {"time", kSinkSeconds},
                        {"easetype", "linear"},
                        {"islocal", true},
                        {"oncomplete", [self] {
                             // The Ref is tested because the component may be gone when the sink
                             // ends.
                             if (self) self->ObjAnimation();
                         }}});
    if (!longVersion) return;
    for (std::size_t k = 0; k < objs.size(); ++k) {
        // Delays run from 0.15 s for the first letter to 1.8 s for the twelfth. With 1 s of
        // movement the wave ends at 2.8 s, well within the 5 s sink.
        const float delay = delaytime * static_cast<float>(k + 1);
        ParamTween::moveTo(*tw, objs[k].get(),
                           {{"y", yy}, {"time", kLetterSeconds}, {"delay", delay}, {"easetype", "easeInOutExpo"},
                            {"islocal", true}});
        // The child flips while its parent climbs, so the two tweens act on different nodes.
        ParamTween::rotateTo(*tw, children[k].get(),
                             {{"x", kFlip}, {"time", kLetterSeconds}, {"delay", delay}, {"easetype", "easeInOutExpo"},
                              {"islocal", true}});
    }
}

// Positions are restored even without a tween manager; only the stopping of tweens needs one.
void LoadingObj::ObjAnimationPause() {
    engine::TweenManager* tw = tweensFor(*this);
    node()->setLocalPosition(pos);
    if (tw) ParamTween::stop(*tw, node());
    for (auto& ref : objs)
        if (engine::Node* n = ref.get()) {
            if (tw) ParamTween::stop(*tw, n);
            glm::vec3 p = n->localPosition();
            // Letters return to local height 0, not to a saved height, and keep their x and z.
            p.y = 0.0f;
            n->setLocalPosition(p);
        }
    for (auto& ref : children)
        if (engine::Node* n = ref.get()) {
            if (tw) ParamTween::stop(*tw, n);
            // The identity rotation undoes a flip stopped halfway.
            n->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    // Back to the initial value, so the next play climbs to 3 first.
    yy = 1.0f;
    loop = false;
}

}  // namespace Velorin::Kivuto
