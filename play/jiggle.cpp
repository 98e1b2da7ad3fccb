/*
 * Swings, hops, squashes or spins a node for a set time and puts it back. play() stores the rest
 * pose and the settings, update() runs the clock, and pose() turns the share of time passed, 0 to
 * 1, into a transform. Each pose is worked out from the stored rest pose, not from the last frame,
 * so rounding does not pile up.
 */
#include "play/jiggle.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/world.h"

namespace Velorin::Kivuto {

Jiggle& Jiggle::on(engine::Node& node) {
    if (Jiggle* j = node.getComponent<Jiggle>()) return *j;
    return *node.addComponent<Jiggle>();
}

void Jiggle::play(Kind kind, float amount, float seconds, int axis, float delay) {
    engine::Node* n = node();
    if (!n) return;
    // Mid-motion the node stands off its rest pose, so the pose is stored only when nothing is
    // playing.
    if (!playing_) {
        restPosition_ = n->localPosition();
        restRotation_ = n->localRotation();
        restScale_ = n->localScale();
    }
    kind_ = kind;
    amount_ = amount;
    seconds_ = std::max(seconds, 0.01f);
    axis_ = std::clamp(axis, 0, 2);
    // The delay is time below zero: with 0.3 the clock starts at -0.3, and update() holds t at 0
    // until it passes zero.
    time_ = -std::max(0.0f, delay);
    playing_ = true;
    pose(0.0f);
}

void Jiggle::update() {
    if (!playing_) return;
    const engine::World* w = world();
    time_ += w ? w->time().deltaTime : 0.0f;
    if (time_ >= seconds_) {
        engine::Node* n = node();
        n->setLocalPosition(restPosition_);
        n->setLocalRotation(restRotation_);
        n->setLocalScale(restScale_);
        playing_ = false;
        return;
    }
    pose(std::max(0.0f, time_) / seconds_);
}

void Jiggle::pose(float t) {
    engine::Node* n = node();
    const float fade = 1.0f - t;
    // Two and a half swings; the sine is zero at both ends, so neither start nor finish jumps.
    const float wave = std::sin(glm::two_pi<float>() * 2.5f * t);
    switch (kind_) {
        case Kind::WOBBLE: {
            glm::vec3 axis(0.0f);
            axis[axis_] = 1.0f;
            n->setLocalRotation(restRotation_ * glm::angleAxis(glm::radians(amount_ * wave * fade), axis));
            break;
        }
        case Kind::HOP: {
            // Up and down once, a little squash as it lands.
            const float h = 4.0f * t * (1.0f - t);
            n->setLocalPosition(restPosition_ + glm::vec3(0.0f, amount_ * h, 0.0f));
            // Only the last fifth squashes: at t = 0.9 squash is 0.12, so the height is 0.88 and
            // the width 1.12 of rest.
            const float squash = t > 0.8f ? 0.12f * std::sin(glm::pi<float>() * (t - 0.8f) / 0.2f) : 0.0f;
            n->setLocalScale(restScale_ * glm::vec3(1.0f + squash, 1.0f - squash, 1.0f + squash));
            break;
        }
        case Kind::SQUASH: {
            const float s = amount_ * wave * fade;
            n->setLocalScale(restScale_ * glm::vec3(1.0f - 0.5f * s, 1.0f + s, 1.0f - 0.5f * s));
            break;
        }
        case Kind::SPIN: {
            // Fast at first, settling onto the rest pose (a whole turn lands where it began).
            const float e = 1.0f - fade * fade * fade;
            n->setLocalRotation(glm::angleAxis(glm::radians(amount_ * e), glm::vec3(0, 1, 0)) * restRotation_);
            break;
        }
    }
}

}  // namespace Velorin::Kivuto
