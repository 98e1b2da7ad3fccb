// A small particle system: pictures from an atlas thrown out of the node, fading and
// shrinking over their life, drawn as camera-facing quads in the sprite pass. Particles live
// in a fixed pool made when the emitter first plays, so a running emitter allocates nothing.
//
//   auto* fx = node->addComponent<engine::ParticleEmitter>();
//   fx->atlas = effectsAtlas; fx->spriteName = "Glitter";
//   fx->settings.burst = 24; fx->settings.speed = {1.5f, 3.0f};
//   fx->play();                         // or settings.playOnAwake
//   if (!fx->isAlive()) ...             // nothing left to show
//
// Positions are simulated in world space: a moving emitter leaves its particles behind.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/texture_atlas.h"

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;  // seconds of emission (one loop)
    bool loop = false;
    bool playOnAwake = false;
    float startDelay = 0.0f;
    int maxParticles = 64;  // the pool; emission stops while it is full
    int burst = 0;          // emitted at once when each loop begins
    float rate = 0.0f;      // per second while emitting
    // Ranges (min, max), each particle picks its own value.
    glm::vec2 lifetime{0.6f, 1.0f};  // seconds
    glm::vec2 speed{1.0f, 2.0f};     // world units per second
    glm::vec2 size{0.2f, 0.4f};      // world units, the quad's side
    glm::vec2 spin{-180.0f, 180.0f};  // degrees per second
    float endSize = 0.0f;   // size at the end of life, as a fraction of the start size
    // Directions within this half-angle (degrees) of the node's up; 180 throws every way.
    float spread = 180.0f;
    float radius = 0.0f;    // particles start within this distance of the node
    glm::vec3 gravity{0.0f};  // world units per second squared
    float drag = 0.0f;      // fraction of the speed lost per second
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool realTime = false;  // ignore the world's time scale
    std::uint64_t seed = 1;
};

class ParticleEmitter : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float life = 1.0f;
        float size = 0.0f;
        float rotation = 0.0f;  // degrees about the view direction
        float spin = 0.0f;
        // What the painter draws, from age and the settings.
        float lifeFraction() const { return life > 0.0f ? age / life : 1.0f; }
    };

    ParticleSettings settings;
    std::shared_ptr<const TextureAtlas> atlas;
    std::string spriteName;
    int sortingOrder = 0;     // with sprites: drawn after lower orders
    std::uint32_t layer = 1;  // matched against Camera::cullingMask
    bool visible = true;

    // Starts emitting from the beginning (after the start delay); particles still alive stay.
    void play();
    // Stops emitting; with clear, the particles go too.
    void stop(bool clear = false);
    bool isEmitting() const { return emitting_; }
    // Emitting or with particles still to show.
    bool isAlive() const { return emitting_ || alive_ > 0; }
    int aliveCount() const { return alive_; }
    const Particle* particles() const { return pool_.data(); }  // aliveCount() of them
    std::size_t poolCapacity() const { return pool_.capacity(); }
    // The colour and size of a particle now.
    glm::vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    // One step of the simulation; update() calls it with the frame time.
    void simulate(float dt);

    void awake() override;
    void update() override;

private:
    void emit(int count);
    void ensurePool();

    std::vector<Particle> pool_;
    int alive_ = 0;
    bool emitting_ = false;
    float clock_ = 0.0f;    // seconds since play, start delay included
    float emitted_ = 0.0f;  // particles owed to the rate this loop, fractional
    int loopIndex_ = -1;
    Random random_;
};

}  // namespace engine
