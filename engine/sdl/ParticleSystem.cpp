/*
 * Emits, moves and draws particles described by a property list. load() turns the file into value
 * and variance pairs, emit() draws random numbers from them to give a particle its start values
 * and its change per second, and update() applies those changes and removes particles that are too
 * old. Positions are kept in the node's own space, so moving the node moves the live particles
 * with it.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PropertyList.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
constexpr size_t kMaxFileBytes = 1 << 20;  // a description is a few kilobytes
constexpr double kPi = 3.14159265358979323846;
// Values the engine uses for keys a description leaves out.
constexpr float kDefaultLifetime = 1.0f;    // seconds
constexpr float kDefaultStartSize = 16.0f;  // points

// Every system gets its own seed from this sequence, so runs repeat.
uint32_t nextSeed() {
    static uint32_t counter = 0;
    // The seed depends on how many systems were made before: the first gets 0x5EED0001. Creating
    // systems in another order changes how each one looks.
    return 0x5EED0000u + ++counter;
}

// Reads the description's keys; false with the reason when one is wrong.
class Reader {
  public:
    // Keeps only a reference, so the dictionary must outlive the reader.
    explicit Reader(const PlistValue& dict) : dict_(dict) {}

    // A missing key counts as success and leaves the output alone, so callers must put the default
    // there first.
    bool number(const char* key, float* out) {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        if (!v->isNumber()) return wrong(key);
        *out = float(v->number);
        // Infinity and NaN are refused here, because a NaN would slip through later range tests,
        // where its comparisons are false.
        return std::isfinite(*out) || wrong(key);
    }
    bool color(const char* key, float out[4]) {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        // The array needs exactly four numbers, one per channel.
        if (v->type != PlistValue::Type::Array || v->items.size() != 4) return wrong(key);
        for (int i = 0; i < 4; ++i) {
            if (!v->items[size_t(i)].isNumber()) return wrong(key);
            out[i] = float(v->items[size_t(i)].number);
        }
        return true;
    }
    bool flag(const char* key, bool* out) {
        const PlistValue* v = dict_.find(key);
        if (!v) return true;
        if (v->type != PlistValue::Type::Bool) return wrong(key);
        *out = v->flag;
        return true;
    }
    // Unlike the other readers, this one treats a missing key, and an empty text, as an error.
    bool text(const char* key, std::string* out) {
        const PlistValue* v = dict_.find(key);
        if (!v || v->type != PlistValue::Type::String || v->text.empty()) return wrong(key);
        *out = v->text;
        return true;
    }
    bool has(const char* key) const { return dict_.find(key) != nullptr; }
    const std::string& problem() const { return problem_; }

  private:
    // Keeps the first problem only, and returns false so that a reader can pass the result
    // straight on.
    bool wrong(const char* key) {
        if (problem_.empty()) problem_ = std::string("bad or missing key \"") + key + "\"";
        return false;
    }
    const PlistValue& dict_;
    std::string problem_;
};
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::init(const std::string& plistFile) {
    random_.seed(nextSeed());
    if (!load(plistFile)) return false;
    // Reached only after a successful load, so update() does not run without a texture or limits.
    scheduleUpdate();
    return true;
}

// Each step runs only if those before it passed, and an empty problem at the end means success.
// parsePropertyList() therefore has to fill in a reason when it fails.
bool ParticleSystem::load(const std::string& file) {
    std::string xml, problem;
    PlistValue root;
    if (!FileUtils::getInstance()->getContents(file, &xml, kMaxFileBytes)) {
        problem = "cannot read the file";
    } else if (!parsePropertyList(xml, &root, &problem)) {
    } else if (root.type != PlistValue::Type::Dict) {
        problem = "the top element is not a <dict>";
    } else {
        Reader r(root);
        std::string textureName;
        float max = 0, end[4] = {1, 1, 1, 1}, endVar[4] = {0, 0, 0, 0};
        float start[4] = {1, 1, 1, 1}, startVar[4] = {0, 0, 0, 0};
        // An endSize of -1 means that particles keep their start size, and a negative rate means
        // that the rate is worked out below.
        float gx = 0, gy = 0, px = 0, py = 0, endSize = -1, rate = -1;
        bool additive = false;
        // Set before reading, since number() leaves the value untouched when the key is absent.
        life_.value = kDefaultLifetime;
        startSize_.value = kDefaultStartSize;
        // Stops at the first key that is wrong. maxParticles needs the extra has() because
        // number() accepts a missing key; has() records no problem, so the message for it is
        // supplied below.
        const bool ok =
            r.text("texture", &textureName) && r.has("maxParticles") &&
            r.number("maxParticles", &max) && r.number("duration", &duration_) &&
            r.number("emissionRate", &rate) && r.number("lifetime", &life_.value) &&
            r.number("lifetimeVariance", &life_.variance) && r.number("angle", &angle_.value) &&
            r.number("angleVariance", &angle_.variance) && r.number("speed", &speed_.value) &&
            r.number("speedVariance", &speed_.variance) && r.number("gravityX", &gx) &&
            r.number("gravityY", &gy) && r.number("positionVarianceX", &px) &&
            r.number("positionVarianceY", &py) && r.number("startSize", &startSize_.value) &&
            r.number("startSizeVariance", &startSize_.variance) && r.number("endSize", &endSize) &&
            r.number("endSizeVariance", &endSize_.variance) &&
            r.number("startSpin", &startSpin_.value) &&
            r.number("startSpinVariance", &startSpin_.variance) &&
            r.number("endSpin", &endSpin_.value) &&
            r.number("endSpinVariance", &endSpin_.variance) && r.color("startColor", start) &&
            r.color("startColorVariance", startVar) && r.color("endColor", end) &&
            r.color("endColorVariance", endVar) && r.flag("additive", &additive);
        if (!ok) {
            problem = r.problem().empty() ? "missing key \"maxParticles\"" : r.problem();
        } else if (max < 1 || max > MAX_PARTICLES_LIMIT) {
            // The limit is tested while the value is still a float, so the conversion to int below
            // stays in range.
            problem = "maxParticles out of range";
        } else if (!(texture_ = TextureCache::getInstance()->addImage(textureName, false))) {
            problem = "cannot load its texture \"" + textureName + "\"";
        } else {
            // Keeps the texture for as long as the system lives; the destructor gives it up.
            texture_->retain();
            // A fraction is dropped, so 2.5 allows two particles.
            maxParticles_ = int(max);
            particles_.reserve(size_t(maxParticles_));
            gravity_ = Vec2(gx, gy);
            positionVariance_ = Vec2(std::fabs(px), std::fabs(py));
            keepSize_ = endSize == -1;
            endSize_.value = endSize;
            for (int i = 0; i < 4; ++i) {
                startColor_[i] = Range{start[i], startVar[i]};
                endColor_[i] = Range{end[i], endVar[i]};
            }
            blend_ = additive ? BlendMode::Additive : BlendMode::Alpha;
            // Without a given rate, the system emits enough to stay about full: 200 particles
            // living 2 seconds need 100 a second. A lifetime of 0 gives a rate of 0 instead of a
            // division by zero.
            emissionRate_ = rate >= 0 ? rate : (life_.value > 0 ? max / life_.value : 0);
        }
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "engine: cannot load particles \"%s\": %s\n", file.c_str(),
                     problem.c_str());
        return false;
    }
    return true;
}

// Picks evenly around the value: 10 with a variance of 3 gives 7 to 13.
float ParticleSystem::spread(const Range& r) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return r.value + r.variance * unit(random_);
}

void ParticleSystem::emit() {
    Particle p;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    p.position = Vec2(positionVariance_.x * unit(random_), positionVariance_.y * unit(random_));
    // The description gives degrees, and cos and sin take radians. Angle 0 points along x and 90
    // along y.
    const double angle = spread(angle_) * kPi / 180.0;
    const float speed = spread(speed_);
    p.velocity = Vec2(float(std::cos(angle)) * speed, float(std::sin(angle)) * speed);
    p.age = 0;
    p.life = std::max(0.0f, spread(life_));
    // Only a divisor for the changes below, kept above zero. The particle's real life may be 0,
    // and it is then removed in the same update that emitted it.
    const float life = std::max(p.life, 1e-6f);
    p.size = std::max(0.0f, spread(startSize_));
    // Change per second: from 16 to 4 over a life of 2 seconds is -6. Spin and colour work the
    // same way.
    p.sizeDelta = keepSize_ ? 0 : (std::max(0.0f, spread(endSize_)) - p.size) / life;
    p.spin = spread(startSpin_);
    p.spinDelta = (spread(endSpin_) - p.spin) / life;
    for (int i = 0; i < 4; ++i) {
        // Both ends are clamped before the difference is taken, so the channel reaches its end
        // value at the end of its life and not sooner.
        p.color[i] = std::clamp(spread(startColor_[i]), 0.0f, 1.0f);
        p.colorDelta[i] = (std::clamp(spread(endColor_[i]), 0.0f, 1.0f) - p.color[i]) / life;
    }
    particles_.push_back(p);
}

// Ends emission only; live particles go on until they age out. The carry is dropped so that no
// fraction is left over.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCarry_ = 0;
}

// Removes the live particles and starts the duration again. The random sequence goes on from where
// it was, so a restart does not repeat the first run.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        // Fractions of a particle are carried between frames: a rate of 50 over 0.03 seconds gives
        // 1.5, so one is emitted and 0.5 waits for the next update.
        emitCarry_ += emissionRate_ * dt;
        while (emitCarry_ >= 1 && getParticleCount() < maxParticles_) {
            emit();
            emitCarry_ -= 1;
        }
        if (getParticleCount() >= maxParticles_) emitCarry_ = 0;  // no burst once room frees
        // A negative duration never ends. With 0 the system stops after its first active update,
        // which can still emit.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle takes the place of the dead one, which avoids shifting the rest
            // but changes the drawing order. The index stays put, so the moved particle is updated
            // in this pass too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity acts within the same step: from rest, -100
        // over 0.1 seconds gives a velocity of -10 and a move of -1.
        p.velocity = p.velocity + gravity_ * dt;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        for (int c = 0; c < 4; ++c)
            p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
        ++i;
    }
    // Must stay the last statement, because removal may destroy this object. It waits until
    // emission has stopped and the last particle is gone.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform, float opacity) {
    const Size size = texture_->getContentSize();
    const Rect source(0, 0, size.width, size.height);
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Rotation is multiplied in after the translation, so a particle spins about its own
        // centre and not about the node's origin.
        Mat4 place = transform * Mat4::translation(p.position.x, p.position.y, 0);
        if (p.spin != 0) place = place * Mat4::rotationZClockwise(p.spin);
        // Channels are kept between 0 and 1 and cut to bytes, so 0.5 becomes 127. The node's
        // opacity affects alpha only.
        const Color4B color(uint8_t(p.color[0] * 255), uint8_t(p.color[1] * 255),
                            uint8_t(p.color[2] * 255), uint8_t(p.color[3] * opacity * 255));
        renderer.drawQuad(texture_, source, Rect(-half, -half, p.size, p.size), place, color, false,
                          blend_);
    }
}

}  // namespace engine
