#include "engine/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DrawingTarget.h"
#include "engine/TextInput.h"
#include "engine/WindowTarget.h"

namespace engine {

namespace {
constexpr int kMouseTouchId = 0;     // fingers count from 1
constexpr Uint32 kIdleWaitMs = 100;  // event wait while in the background

// Window events after which the window no longer shows the frame drawn.
bool losesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

// Waits until an event arrives or `seconds` pass (rounded up to a whole
// millisecond, so that the loop never spins).
void waitForEvent(double seconds) {
    SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000.0)));
}
}  // namespace

// Turns SDL events into engine input; the only code that sees them.
struct WindowLoop::Input {
    explicit Input(WindowLoop& owner) : loop(owner), app(owner.app_) {}

    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& e);
    bool toDesign(Vec2 windowPoint, Vec2* design) const;
    WindowTarget* window() const { return dynamic_cast<WindowTarget*>(app.getTarget()); }

    WindowLoop& loop;
    Application& app;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFingerId = 1;
    bool ownsEvents = false;
    // A key whose callback gave a text field the focus: the text that key
    // types next is not the field's.
    bool dropKeyText = false;
};

bool WindowLoop::Input::toDesign(Vec2 windowPoint, Vec2* design) const {
    WindowTarget* target = window();
    if (!target) return false;
    *design = target->convertWindowToDesign(windowPoint);
    return true;
}

void WindowLoop::Input::handle(const SDL_Event& e) {
    EventDispatcher& touches = Director::getInstance()->getEventDispatcher();
    Vec2 at;
    switch (e.type) {
        case SDL_QUIT:
            app.quit();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            app.enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            app.enterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app.enterBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) app.enterForeground();
            if (losesPicture(e.window.event)) {
                if (WindowTarget* target = window()) target->invalidate();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown) {
                // The button may come up outside the window, unseen.
                mouseDown = false;
                touches.touchCancelled(kMouseTouchId);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; the finger events count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!toDesign(Vec2(float(e.button.x), float(e.button.y)), &at)) break;
            mouseDown = true;
            touches.touchBegan(kMouseTouchId, at);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            if (toDesign(Vec2(float(e.motion.x), float(e.motion.y)), &at))
                touches.touchMoved(kMouseTouchId, at);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown || !toDesign(Vec2(float(e.button.x), float(e.button.y)), &at)) break;
            mouseDown = false;
            touches.touchEnded(kMouseTouchId, at);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            WindowTarget* target = window();
            if (!target) break;
            int width = 0, height = 0;
            SDL_GetWindowSize(SDL_GetWindowFromID(target->getWindowId()), &width, &height);
            at = target->convertWindowToDesign(Vec2(e.tfinger.x * width, e.tfinger.y * height));
            if (e.type == SDL_FINGERDOWN) {
                const int id = nextFingerId++;
                fingers[e.tfinger.fingerId] = id;
                touches.touchBegan(id, at);
                break;
            }
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) break;
            if (e.type == SDL_FINGERMOTION) {
                touches.touchMoved(it->second, at);
            } else {
                touches.touchEnded(it->second, at);
                fingers.erase(it);
            }
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (WindowTarget* target = window()) target->invalidate();
            break;
        case SDL_TEXTINPUT:
            if (!dropKeyText) TextInput::getInstance().insertText(e.text.text);
            dropKeyText = false;
            break;
        case SDL_KEYDOWN:
            key(e.key);
            break;
        default:
            break;
    }
}

void WindowLoop::Input::key(const SDL_KeyboardEvent& e) {
    dropKeyText = false;
    const SDL_Keycode sym = e.keysym.sym;
    if (sym == SDLK_F11) {
        if (WindowTarget* target = window(); target && !e.repeat) target->toggleFullscreen();
        return;
    }
    TextInput& text = TextInput::getInstance();
    if (text.getFocused()) {
        if (sym == SDLK_BACKSPACE) text.deleteBackward();
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) text.submit();
        if (sym == SDLK_ESCAPE) text.focus(nullptr);
        return;  // typed characters arrive as text
    }
    if (!loop.keyCallback_) return;
    KeyPress press;
    if (e.keysym.mod & KMOD_CTRL) press.name += "Ctrl+";
    if (e.keysym.mod & KMOD_ALT) press.name += "Alt+";
    press.name += SDL_GetKeyName(sym);
    press.repeat = e.repeat != 0;
    loop.keyCallback_(press);
    dropKeyText = text.getFocused() != nullptr;
}

// --- WindowLoop -------------------------------------------------------------

WindowLoop::WindowLoop(Application& app) : app_(app), input_(std::make_unique<Input>(*this)) {}

WindowLoop::~WindowLoop() {
    if (input_->ownsEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool WindowLoop::pumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return !app_.isQuitRequested();
        input_->ownsEvents = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input_->handle(e);
        inputSinceFrame_ = true;
    }
    return !app_.isQuitRequested();
}

double WindowLoop::getNextFrameDelay() const {
    Director* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    if (inputSinceFrame_) return interval;
    return std::max(interval, std::min(director->getTimeToNextEvent(), MAX_IDLE_WAIT));
}

int WindowLoop::run() {
    if (!app_.launch()) return 1;
    Director* director = Director::getInstance();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (pumpEvents()) {
        if (!director->isAnimating()) {
            SDL_WaitEventTimeout(nullptr, int(kIdleWaitMs));
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / ticksPerSecond;
        const double due = getNextFrameDelay();
        if (elapsed < due) {
            // Sleeps until the frame is due or input arrives.
            waitForEvent(due - elapsed);
            continue;
        }
        last = now;
        inputSinceFrame_ = false;
        director->mainLoop(float(std::min(elapsed, Application::MAX_FRAME_STEP)));
        if (!app_.finishFrame()) break;
    }
    return 0;
}

}  // namespace engine
