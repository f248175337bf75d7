// The window loop's input and pacing: SDL events in, engine touches, keys,
// text and background/foreground out.
#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/DrawingTest.h"

using namespace engine;
using zbtest::DrawingTest;

namespace {
class TestApp : public Application {
  public:
    bool applicationDidFinishLaunching() override { return launches; }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Application::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Application::applicationWillEnterForeground();
    }
    bool launches = true;
    std::vector<std::string> log;
};

class Typist : public TextInputClient {
  public:
    void insertText(const std::string& text) override { log.push_back("text " + text); }
    void deleteBackward() override { log.push_back("backspace"); }
    void submit() override { log.push_back("return"); }
    std::vector<std::string> log;
};

// Events pushed into SDL's queue as a window system would send them.
class InputTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        auto window = WindowTarget::create("input test", 540, 960);
        ASSERT_TRUE(window) << "the dummy video driver should give a window";
        windowId = window->getWindowId();
        app.setTarget(std::move(window));
        loop.setKeyCallback([this](const KeyPress& key) {
            keys.push_back(key.name + (key.repeat ? " (repeat)" : ""));
        });
        scene = startScene();
    }
    void TearDown() override {
        TextInput::getInstance().focus(nullptr);
        app.setTarget(nullptr);
        DrawingTest::TearDown();
    }

    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = SDL_MouseMotionEvent{type, 0, windowId, which, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.windowID = windowId;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.fingerId = 42;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void listen() {
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* t) {
            touches.push_back("began " + where(t));
            return true;
        };
        listener->onTouchMoved = [this](Touch* t) { touches.push_back("moved " + where(t)); };
        listener->onTouchEnded = [this](Touch* t) { touches.push_back("ended " + where(t)); };
        director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    }
    static std::string where(Touch* t) {
        return std::to_string(int(std::lround(t->getLocation().x))) + "," +
               std::to_string(int(std::lround(t->getLocation().y)));
    }

    TestApp app;
    WindowLoop loop{app};
    Uint32 windowId = 0;
    Scene* scene = nullptr;
    std::vector<std::string> touches, keys;
    Typist typist;  // outlives TearDown, which takes the focus back
};
}  // namespace

TEST_F(InputTest, MouseAndFingersBecomeTouchesInDesignPoints) {
    listen();
    mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    mouse(SDL_MOUSEMOTION, 0, 0);
    mouse(SDL_MOUSEBUTTONUP, 0, 0);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // the mouse copy of a finger
    finger(SDL_FINGERDOWN, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 0.5f, 0.5f);
    EXPECT_TRUE(loop.pumpEvents());
    EXPECT_EQ(touches, (std::vector<std::string>{"began 540,960", "moved 0,1920", "ended 0,1920",
                                                 "began 270,480", "ended 540,960"}));
}

TEST_F(InputTest, KeysGoToTheCallbackOrToTheFocusedTextField) {
    key(SDLK_a);
    key(SDLK_a, true);  // held down
    key(SDLK_RETURN);
    key(SDLK_q, false, KMOD_LCTRL);
    key(SDLK_x, false, KMOD_RCTRL | KMOD_LALT);
    key(SDLK_PAGEUP, false, KMOD_LSHIFT);
    loop.pumpEvents();
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "A (repeat)", "Return", "Ctrl+Q", "Ctrl+Alt+X",
                                              "PageUp"}));

    TextInput::getInstance().focus(&typist);
    key(SDLK_b);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    SDL_PushEvent(&text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    loop.pumpEvents();
    EXPECT_EQ(typist.log, (std::vector<std::string>{"text é", "backspace", "return"}));
    EXPECT_EQ(keys.size(), 6u);
}

// A key that opens a text field (the lobby's N for the name) is not typed
// into it; what is typed after it is.
TEST_F(InputTest, TheKeyThatFocusesATextFieldIsNotTypedIntoIt) {
    loop.setKeyCallback([this](const KeyPress& key) {
        keys.push_back(key.name);
        if (key.name == "N") TextInput::getInstance().focus(&typist);
    });
    const auto typed = [&](SDL_Keycode sym, const char* text) {
        key(sym);
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        SDL_PushEvent(&e);
    };
    typed(SDLK_n, "n");
    typed(SDLK_o, "o");
    key(SDLK_ESCAPE);
    key(SDLK_F2);  // a key that types nothing: the next text still counts
    typed(SDLK_n, "n");
    typed(SDLK_k, "k");
    loop.pumpEvents();
    EXPECT_EQ(keys, (std::vector<std::string>{"N", "F2", "N"}));
    EXPECT_EQ(typist.log, (std::vector<std::string>{"text o", "text k"}));
}

TEST_F(InputTest, MinimisingSendsTheAppToTheBackgroundAndStopsFrames) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    loop.pumpEvents();
    EXPECT_FALSE(director()->isAnimating());
    const double time = director()->getTotalTime();
    frame();
    EXPECT_EQ(director()->getTotalTime(), time);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    loop.pumpEvents();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(loop.pumpEvents());
}

// The window is drawn when what it shows changes and only then. Each change
// is made, then frames are run and the drawn ones counted.
TEST_F(InputTest, TheWindowIsDrawnAfterEachKindOfChangeAndNotWithoutOne) {
    WindowTarget* window = dynamic_cast<WindowTarget*>(app.getTarget());
    ASSERT_TRUE(window);
    addPicture("dot.png", Image(8, 8, Color4B(255, 255, 255, 255)));
    const std::string burst = tempPath("burst.plist");
    FILE* file = std::fopen(burst.c_str(), "w");
    std::fputs(
        "<plist version=\"1.0\"><dict><key>texture</key><string>dot.png</string>"
        "<key>maxParticles</key><integer>5</integer><key>duration</key><real>0.1</real>"
        "<key>lifetime</key><real>0.1</real><key>speed</key><real>300</real></dict>"
        "</plist>",
        file);
    std::fclose(file);
    Sprite* sprite = Sprite::create("dot.png");
    sprite->setPosition(Vec2(100, 100));
    scene->addChild(sprite);
    Label* label = Label::create("a", "", 40);
    label->setPosition(Vec2(500, 500));
    scene->addChild(label);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [sprite](Touch*) { return sprite->setOpacity(128), true; };
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    const auto drawnBy = [&](const std::function<void()>& change, int frames = 1) {
        const unsigned long before = window->getDrawnFrameCount();
        change();
        loop.pumpEvents();
        for (int i = 0; i < frames; ++i) frame();
        return window->getDrawnFrameCount() - before;
    };
    const auto nothing = [] {};
    EXPECT_EQ(drawnBy(nothing), 1u);  // the first frame
    EXPECT_EQ(drawnBy(nothing, 3), 0u);
    EXPECT_EQ(drawnBy([&] { sprite->setPosition(Vec2(110, 100)); }, 2), 1u);
    EXPECT_EQ(drawnBy([&] { sprite->setColor(Color3B(255, 0, 0)); }, 2), 1u);
    EXPECT_EQ(drawnBy([&] { sprite->setPosition(Vec2(110, 100)); }), 0u);  // the same place
    EXPECT_EQ(drawnBy([&] { label->setString("b"); }, 2), 1u);
    EXPECT_EQ(drawnBy([&] { scene->addChild(Node::create()); }), 0u);  // nothing to draw
    EXPECT_EQ(drawnBy([&] { sprite->runAction(MoveTo::create(0.1f, Vec2(200, 100))); }, 8), 6u);
    EXPECT_EQ(drawnBy([&] { sprite->runAction(Delay::create(0.1f)); }, 8), 0u);
    EXPECT_GE(drawnBy([&] { scene->addChild(ParticleSystem::create(burst)); }, 4), 3u);
    frames(30);  // the burst dies out
    EXPECT_EQ(drawnBy(nothing), 0u);
    EXPECT_EQ(drawnBy([&] { mouse(SDL_MOUSEMOTION, 10, 10); }), 0u);
    EXPECT_EQ(drawnBy(
                  [&] {
                      mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
                      mouse(SDL_MOUSEBUTTONUP, 10, 10);
                  },
                  2),
              1u);
    EXPECT_EQ(drawnBy([&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }, 2), 1u);
    EXPECT_EQ(drawnBy([&] { windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }, 2), 1u);
    EXPECT_EQ(drawnBy([&] { window->setFullscreen(true); }, 2), 1u);
    std::remove(burst.c_str());
}

TEST_F(InputTest, TheLoopSleepsUntilTheNextStepIsDueOrInputComes) {
    const double frameInterval = director()->getAnimationInterval();
    EXPECT_EQ(loop.getNextFrameDelay(), WindowLoop::MAX_IDLE_WAIT);  // nothing pending
    scene->runAction(Delay::create(0.05f));
    frame();
    EXPECT_NEAR(loop.getNextFrameDelay(), 0.05 - zbtest::kFrame, 1e-5);
    scene->runAction(MoveTo::create(1, Vec2(1, 1)));
    frame();
    EXPECT_EQ(loop.getNextFrameDelay(), frameInterval);  // something moves
    scene->stopAllActions();
    frame();
    EXPECT_EQ(loop.getNextFrameDelay(), WindowLoop::MAX_IDLE_WAIT);
    mouse(SDL_MOUSEMOTION, 10, 10);
    loop.pumpEvents();
    EXPECT_EQ(loop.getNextFrameDelay(), frameInterval);  // input is answered in the next frame
    director()->replaceScene(Scene::create());
    EXPECT_EQ(loop.getNextFrameDelay(), frameInterval);  // so is a scene change
}
