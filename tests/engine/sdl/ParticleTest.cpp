/*
 * Loads particle systems from property list files written to temporary paths and checks how they
 * run, end and fail. The fixture registers the texture the files name and deletes the written
 * files afterwards. Good descriptions are run frame by frame and judged by particle count, parent
 * and clock. Bad ones must give a null system and one line on stderr.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// A burst: emits for 0.5 s, each particle lives 0.3 s.
const std::string kBurst = plist(R"(<dict>
  <key>texture</key><string>spark.png</string>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>0.5</real>
  <key>emissionRate</key><real>40</real>
  <key>lifetime</key><real>0.3</real>
  <key>speed</key><real>100</real><key>angleVariance</key><real>180</real>
  <key>startColor</key><array><real>1</real><real>1</real><real>0</real><real>1</real></array>
  <!-- comments are allowed -->
  <key>additive</key><true/>
</dict>)");

// The picture is added after the base SetUp and the files are removed before the base TearDown, so
// the drawing support is there for both. Each path from write is remembered, which cleans up even
// after a failed assertion.
class ParticleTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        addPicture("spark.png", Image(8, 8, Color4B(255, 255, 255, 255)));
    }
    void TearDown() override {
        for (const std::string& path : written_) std::remove(path.c_str());
        DrawingTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = tempPath(name);
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(content.c_str(), file);
        std::fclose(file);
        written_.push_back(path);
        return path;
    }

  private:
    std::vector<std::string> written_;
};
}  // namespace

TEST_F(ParticleTest, AFiniteSystemEmitsThenRemovesItselfWhenItsLastParticleDies) {
    useTarget(100, 100, 100, 100);
    Scene* scene = startScene();
    ParticleSystem* system = ParticleSystem::create(write("burst.plist", kBurst));
    ASSERT_TRUE(system);
    // Finishing removes the system from the scene, which drops the scene's reference. This extra
    // one keeps the pointer valid for the loop and the checks below, until the matching release.
    system->retain();
    system->setAutoRemoveOnFinish(true);
    system->setPosition(Vec2(50, 50));
    scene->addChild(system);

    int most = 0, framesDrawn = 0;
    // The 2 second limit ends the loop if the system never removes itself; the parent check below
    // then fails instead of the test hanging.
    while (system->getParent() && director()->getTotalTime() < 2) {
        frame();
        most = std::max(most, system->getParticleCount());
        if (director()->getTotalTime() < 0.5 && target_->getRenderer().getQuadCount() > 0)
            ++framesDrawn;
    }
    EXPECT_FALSE(system->getParent());
    // The last particle is born near 0.5 s and lives 0.3 s, so removal is due near 0.8 s. The
    // tolerance leaves room for whole frame steps.
    EXPECT_NEAR(director()->getTotalTime(), 0.5 + 0.3, 0.05);
    EXPECT_GT(framesDrawn, 20);
    // At 40 a second for 0.5 s about 20 particles are born in all, and about 40 * 0.3 = 12 are
    // alive at once.
    EXPECT_LE(most, 20);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->release();
}

// The lrand48 state is shared by the whole process. After the same seed, 20 frames of particles
// must not draw from it, or the three values would no longer match.
TEST_F(ParticleTest, LeavesTheGamesRandomSequenceAlone) {
    srand48(7);
    const long expected[3] = {lrand48(), lrand48(), lrand48()};
    srand48(7);
    Scene* scene = startScene();
    ParticleSystem* system = ParticleSystem::create(write("burst.plist", kBurst));
    ASSERT_TRUE(system);
    scene->addChild(system);
    frames(20);
    for (long value : expected) EXPECT_EQ(lrand48(), value);
}

// Without a duration the system has no end, so it must still be active and in its scene after 3
// seconds, even with automatic removal on.
TEST_F(ParticleTest, AMinimalDescriptionEmitsForever) {
    Scene* scene = startScene();
    ParticleSystem* system = ParticleSystem::create(
        write("minimal.plist", plist("<dict><key>texture</key><string>spark.png</string>"
                                     "<key>maxParticles</key><integer>5</integer></dict>")));
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    advance(3);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_LE(system->getParticleCount(), 5);
}

namespace {
struct BadFile {
    const char* name;
    std::string content;
};
// The arrays are closed properly, as in two opening tags and two closing tags for depth 2, so that
// depth alone is the reason to refuse the file.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}
// These two entries must be defined above kBadFiles, which is built from them: globals in one
// source file are initialised in order.
const std::string kTexture = "<key>texture</key><string>spark.png</string>";
const std::string kMax = "<key>maxParticles</key><integer>5</integer>";
// Most cases start from valid entries and spoil one thing. For example, 1e999 is beyond the range
// of a double, and the string 1 would be a good lifetime if it were tagged as a number.
const BadFile kBadFiles[] = {
    {"no_texture", plist("<dict>" + kMax + "</dict>")},
    {"no_max_particles", plist("<dict>" + kTexture + "</dict>")},
    {"zero_particles",
     plist("<dict>" + kTexture + "<key>maxParticles</key><integer>0</integer></dict>")},
    {"too_many_particles",
     plist("<dict>" + kTexture + "<key>maxParticles</key><integer>1000000</integer></dict>")},
    {"wrong_type",
     plist("<dict>" + kTexture + kMax + "<key>lifetime</key><string>1</string></dict>")},
    {"not_a_number",
     plist("<dict>" + kTexture + kMax + "<key>speed</key><real>fast</real></dict>")},
    {"infinite_number",
     plist("<dict>" + kTexture + kMax + "<key>speed</key><real>1e999</real></dict>")},
    {"short_colour",
     plist("<dict>" + kTexture + kMax + "<key>endColor</key><array><real>1</real></array></dict>")},
    {"unknown_texture",
     plist("<dict><key>texture</key><string>nope.png</string>" + kMax + "</dict>")},
    {"top_is_not_a_dict", plist("<array/>")},
    {"cut_short", "<plist><dict>" + kTexture + kMax},
    {"not_xml", "maxParticles = 5"},
    {"nested_too_deeply",
     plist("<dict>" + kTexture + kMax + "<key>x</key>" + nested(100) + "</dict>")},
};
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}
class BadParticleFileTest : public ParticleTest, public ::testing::WithParamInterface<BadFile> {};
}  // namespace

// Only the create call lies inside the capture, so the count covers its output alone. One newline
// means one line, and it must contain the word "particles".
TEST_P(BadParticleFileTest, GivesNoSystemAndOneLineOnStderr) {
    const std::string path = write(std::string(GetParam().name) + ".plist", GetParam().content);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create(path), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("particles"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Files, BadParticleFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });
