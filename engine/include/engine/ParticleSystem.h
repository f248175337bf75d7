// A particle effect loaded from a particle description file (an XML property
// list; the keys are described in engine/PARTICLES.md). Particles live in
// the node's own space around its position. The system draws its random
// numbers from a generator of its own, never from the game's lrand48.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
  public:
    // Most particles a description may ask for; more is refused.
    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    // Null, with one line on stderr, when the file cannot be found, is not a
    // description, lacks a required key or its texture cannot be loaded.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    using Node::init;  // not hidden: the overload below adds to it
    bool init(const std::string& plistFile);

    // When on, a system with a finite duration removes itself from its
    // parent once it has stopped emitting and its last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Stops emitting; living particles go on until they die.
    void stopSystem();
    // Starts emitting again from the beginning, dropping living particles.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    float getDuration() const { return duration_; }
    int getMaxParticles() const { return maxParticles_; }
    Texture* getTexture() const { return texture_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, float opacity) override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
        float size, sizeDelta;  // points, per second
        float spin, spinDelta;  // degrees, per second
        float color[4], colorDelta[4];
    };
    struct Range {
        float value = 0, variance = 0;
    };
    bool load(const std::string& path);
    void emit();
    float spread(const Range& r);

    Texture* texture_ = nullptr;  // retained
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    int maxParticles_ = 0;
    float duration_ = -1, emissionRate_ = 0, elapsed_ = 0, emitCarry_ = 0;
    Range life_, angle_, speed_, startSize_, endSize_, startSpin_, endSpin_;
    Range startColor_[4], endColor_[4];
    Vec2 gravity_, positionVariance_;
    bool keepSize_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    bool active_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
