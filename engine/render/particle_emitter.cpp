/*
 * Simulates one emitter's particles in a dense pool whose first alive_ entries are the live ones.
 * play() sizes the pool and restarts the clock; update() passes the frame time to simulate(),
 * which ages and moves the live particles and then emits new ones, so a new particle first moves
 * on the following step.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

void ParticleEmitter::awake() {
    random_.setSeed(settings.seed);
    if (settings.playOnAwake) play();
}

// Runs on play and on each step, so a changed maxParticles takes effect while running. Shrinking
// drops the particles past the new end, and alive_ is lowered to stay within the pool.
void ParticleEmitter::ensurePool() {
    const auto want = static_cast<std::size_t>(std::max(0, settings.maxParticles));
    if (pool_.size() != want) {
        pool_.resize(want);
        alive_ = std::min(alive_, static_cast<int>(want));
    }
}

void ParticleEmitter::play() {
    ensurePool();
    emitting_ = true;
    clock_ = 0.0f;
    emitted_ = 0.0f;
    // -1 means no loop has begun, so the first step past the start delay sees a new loop and fires
    // the burst.
    loopIndex_ = -1;
}

void ParticleEmitter::stop(bool clear) {
    emitting_ = false;
    if (clear) alive_ = 0;
}

void ParticleEmitter::update() {
    if (!isAlive()) return;
    const World* w = world();
    if (!w) return;
    simulate(settings.realTime ? w->time().unscaledDeltaTime : w->time().deltaTime);
}

// Fills the slots just past the live particles; whatever does not fit in the pool is dropped, not
// queued.
void ParticleEmitter::emit(int count) {
    if (count <= 0 || !node()) return;
    const glm::mat4& m = node()->localToWorld();
    const glm::vec3 origin(m[3]);
    const glm::vec3 up = glm::normalize(node()->up());
    // Two directions across `up`, for the cone.
    const glm::vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                                 : glm::normalize(glm::cross(up, glm::vec3(1, 0, 0)));
    // up and side are unit vectors at right angles, so this product needs no normalising. side is
    // built from the x axis when up is nearly vertical, since a cross product with y would shrink
    // towards zero there.
    const glm::vec3 other = glm::cross(up, side);
    // A spread of 90 makes cos(maxAngle) 0, giving the half sphere around up; 0 sends everything
    // straight along up.
    const float maxAngle = glm::radians(std::clamp(settings.spread, 0.0f, 180.0f));
    // Sorting the ends lets a range be given in either order.
    const auto range = [this](glm::vec2 r) { return random_.range(std::min(r.x, r.y), std::max(r.x, r.y)); };
    for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
        Particle& p = pool_[static_cast<std::size_t>(alive_++)];
        // Uniform over the spherical cap: cos(theta) uniform between cos(max) and 1.
        const float cosT = 1.0f - random_.value() * (1.0f - std::cos(maxAngle));
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = random_.value() * 6.2831853f;
        const glm::vec3 dir = up * cosT + (side * std::cos(phi) + other * std::sin(phi)) * sinT;
        p.position = origin + dir * (settings.radius * random_.value());
        p.velocity = dir * range(settings.speed);
        p.age = 0.0f;
        p.life = std::max(1e-3f, range(settings.lifetime));
        p.size = std::max(0.0f, range(settings.size));
        p.rotation = random_.value() * 360.0f;
        p.spin = range(settings.spin);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.0f) return;
    ensurePool();
    // Age and move; a dead particle takes the place of the last live one.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // i stays put, because the particle moved into this slot has not been stepped yet.
            p = pool_[static_cast<std::size_t>(--alive_)];
            continue;
        }
        // With drag 2 and a step of 0.1, keep is 0.8; its floor of 0 stops strong drag on a long
        // step from reversing the motion.
        p.velocity = p.velocity * keep + settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!emitting_) return;
    clock_ += dt;
    const float t = clock_ - settings.startDelay;
    if (t < 0.0f) return;
    const float duration = std::max(1e-3f, settings.duration);
    const int loop = static_cast<int>(std::floor(t / duration));
    // A loop that has just ended still owes the rest of its rate.
    if (loopIndex_ >= 0 && loop != loopIndex_) emit(static_cast<int>(settings.rate * duration - emitted_));
    if (!settings.loop && loop >= 1) {
        // One step can pass the start and the end of a single run. With burst 5, rate 20, duration
        // 0.5 and t = 0.6 on the first step, all 5 + 10 particles come out here.
        if (loopIndex_ < 0) emit(settings.burst + static_cast<int>(settings.rate * duration));
        emitting_ = false;
        return;
    }
    if (loop != loopIndex_) {
        loopIndex_ = loop;
        emitted_ = 0.0f;
        emit(settings.burst);
    }
    const float inLoop = t - static_cast<float>(loop) * duration;
    // The fraction carries over: at rate 10 with 2 emitted, 0.25 s into the loop owes 0.5 and
    // emits none, while 0.35 s owes 1.5 and emits one.
    const float owed = settings.rate * inLoop - emitted_;
    if (owed >= 1.0f) {
        const int n = static_cast<int>(owed);
        emit(n);
        emitted_ += static_cast<float>(n);
    }
}

glm::vec4 ParticleEmitter::colorOf(const Particle& p) const {
    return glm::mix(settings.startColor, settings.endColor, std::clamp(p.lifeFraction(), 0.0f, 1.0f));
}

// A start size of 0.4 with endSize 0.5 is 0.4 * 0.75 = 0.3 halfway through life.
float ParticleEmitter::sizeOf(const Particle& p) const {
    return p.size * glm::mix(1.0f, settings.endSize, std::clamp(p.lifeFraction(), 0.0f, 1.0f));
}

}  // namespace engine
