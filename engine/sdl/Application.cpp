#include "engine/Application.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/DrawingTarget.h"

namespace engine {

namespace {
// The application constructed last; its destructor clears this only if no later one has taken
// over.
Application* current = nullptr;

Application::ViewFactory& viewFactory() {
    static Application::ViewFactory factory;
    return factory;
}
}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    setTarget(nullptr);
    if (current != this) return;
    current = nullptr;
    // The application owns the process's use of SDL; this also frees what
    // SDL keeps in system libraries (D-Bus, the video driver).
    SDL_Quit();
}

Application* Application::getInstance() {
    return current;
}

void Application::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}
void Application::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

void Application::enterBackground() {
    // Minimising and the system's own notice can both report the same change; the guard runs the
    // hook once per change.
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

void Application::setTarget(std::unique_ptr<DrawingTarget> target) {
    Director* director = Director::getInstance();
    // The director holds a plain pointer, so it is cleared before the assignment below destroys
    // the old target. A different target set on the director is left alone.
    if (target_ && director->getRenderTarget() == target_.get()) director->setRenderTarget(nullptr);
    target_ = std::move(target);
    if (target_) director->setRenderTarget(target_.get());
}

void Application::setViewFactory(ViewFactory factory) {
    viewFactory() = std::move(factory);
}

std::unique_ptr<DrawingTarget> Application::createView(const std::string& title) {
    return viewFactory() ? viewFactory()(title) : nullptr;
}

bool Application::finishFrame() {
    if (frameCallback_ && !frameCallback_(Director::getInstance()->getTotalTime())) quit();
    return !quitRequested_;
}

bool Application::launch() {
    quitRequested_ = false;
    return applicationDidFinishLaunching();
}

int Application::runHeadless() {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    while (!quitRequested_) {
        director->mainLoop(float(HEADLESS_STEP));
        if (!finishFrame()) break;
    }
    return 0;
}

}  // namespace engine
