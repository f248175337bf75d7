#include "engine/DrawingTarget.h"

#include "RendererImpl.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"

namespace engine {

DrawingTarget::DrawingTarget(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

DrawingTarget::~DrawingTarget() {
    Director* director = Director::getInstance();
    // The director must not keep a pointer to a target that is gone.
    if (director->getRenderTarget() == this) director->setRenderTarget(nullptr);
}

void DrawingTarget::releaseRenderer() {
    renderer_.reset();
}

bool DrawingTarget::useFramePixels(const std::function<bool(const PixelRows&)>& use) {
    const Image frame = readPixels();
    if (frame.empty()) return false;
    PixelRows rows = frame.rows();
    rows.opaque = true;
    return use(rows);
}

Viewport DrawingTarget::getViewport() const {
    int width = 0, height = 0;
    getPixelSize(&width, &height);
    return Viewport::showAll(Director::getInstance()->getVisibleSize(), width, height);
}

void DrawingTarget::build(Scene* scene) {
    renderer_->impl().beginFrame(getViewport());
    if (scene) scene->visit(*renderer_, Mat4(), 1.0f);
}

void DrawingTarget::draw(Scene* scene) {
    build(scene);
    Renderer::Impl& impl = renderer_->impl();
    impl.submit(border_);
    impl.flush();
    // Drawn but not shown: the next frame is shown whatever it holds.
    impl.forgetLastDrawn();
}

void DrawingTarget::renderFrame(Scene* scene) {
    build(scene);
    Renderer::Impl& impl = renderer_->impl();
    // A skipped frame is not counted in drawnFrames_ either.
    if (impl.isLastDrawn()) return;
    impl.submit(border_);
    impl.flush();
    SDL_RenderPresent(impl.sdl);
    ++drawnFrames_;
}

void DrawingTarget::invalidate() {
    renderer_->impl().forgetLastDrawn();
}

}  // namespace engine
