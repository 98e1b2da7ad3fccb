/*
 * Sets the two nose halves from one opening value, 0 closed to 1 open. poseFor() turns the value
 * into an angle and an offset, and applyState() mirrors them onto the halves, skipping one that is
 * missing.
 */
#include "play/shinkansen.h"

namespace Velorin::Kivuto {

Shinkansen::Pose Shinkansen::poseFor(Type type, float val) {
    const float deg = (type == Type::T205 ? 71.74f : 85.0f) * val;
    switch (type) {
        case Type::T203:
        case Type::T204:
        // T203 at 0.5 gives 42.5 degrees, x 0.014 and z -0.0795.
        case Type::T210: return {deg, 0.028f * val, -0.069f - 0.021f * val};
        case Type::T205: return {deg, 0.007f * val, -0.05f};
        case Type::T206:
        case Type::T207:
        case Type::T208: return {deg, 0.01f * val, -0.106f};
        default: return {deg, 0.018f * val, -0.05f};
    }
}

void Shinkansen::setUpOnTrack(engine::Node& carModel, bool open) {
    Shinkansen* nose = carModel.getComponentInChildren<Shinkansen>(true);
    if (!nose) return;
    if (auto* n = nose->noConnectionBody.get()) n->setActive(true);
    if (auto* w = nose->withConnectionBody.get()) w->setActive(false);
    if (open) nose->Open();
}

void Shinkansen::applyState(float val) {
    const Pose p = poseFor(type, val);
    if (auto* l = t_left.get()) {
        l->setLocalEulerAngles({0.0f, -p.degrees, 0.0f});
        l->setLocalPosition({-p.x, 0.0f, p.z});
    }
    if (auto* r = t_right.get()) {
        r->setLocalEulerAngles({0.0f, p.degrees, 0.0f});
        r->setLocalPosition({p.x, 0.0f, p.z});
    }
}

void Shinkansen::update() {
    // Test mode writes the pose each frame, overriding whatever setState() or Open() left.
    if (testMode) applyState(testState);
}

}  // namespace Velorin::Kivuto
