#include "engine/WindowTarget.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "RendererImpl.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace engine {

struct WindowTarget::Window {
    Window(SDL_Window* w, SDL_Renderer* r) : window(w), renderer(r) {}
    ~Window() {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    SDL_Window* window;
    SDL_Renderer* renderer;  // owned by the Renderer
    // Where the window was before fullscreen, given back when it leaves it.
    WindowTarget::Placement windowed;
};

namespace {
// Whether a window at the placement shows its top edge, where it is moved
// from, on some display.
bool isOnDisplay(const WindowTarget::Placement& p) {
    constexpr int kGrip = 40;  // points of the top edge that must be seen
    const SDL_Rect top{p.x, p.y, p.width, kGrip};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display, seen;
        if (SDL_GetDisplayUsableBounds(i, &display) == 0 &&
            SDL_IntersectRect(&top, &display, &seen) && seen.w >= kGrip && seen.h >= kGrip / 2)
            return true;
    }
    return false;
}
// Whether the machine has a graphics device to render on (a DRM render
// node, or NVIDIA's own device, which may come without one). Without one OpenGL is Mesa's software
// rasteriser, which compiles its shaders at the first frames: SDL's own software renderer draws the
// same 2D pictures and opens the window several times faster. A renderer
// named in SDL_RENDER_DRIVER is always used.
bool hasGraphicsDevice() {
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) return true;
    if (::access("/dev/nvidia0", F_OK) == 0) return true;
    DIR* dri = ::opendir("/dev/dri");
    if (!dri) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dri))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
    ::closedir(dri);
    return found;
}
}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::create(const std::string& title, int width,
                                                   int height) {
    Placement centred;
    centred.width = width;
    centred.height = height;
    return create(title, centred);
}

std::unique_ptr<WindowTarget> WindowTarget::create(const std::string& title, Placement placement) {
    const int width = placement.width, height = placement.height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    // The surface the app asks for: 8 bits per channel, depth and stencil.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const bool placed = placement.x != Placement::CENTERED && placement.y != Placement::CENTERED &&
                        isOnDisplay(placement);
    const int x = placed ? placement.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? placement.y : int(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sdl = nullptr;
    if (window && !hasGraphicsDevice()) {
        // Straight into the window's pixels, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window && !sdl) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Device::setKeepScreenOn(Device::isKeepScreenOn());  // SDL's default may differ
    auto handle = std::make_unique<Window>(window, sdl);
    auto renderer = std::make_unique<Renderer>(std::make_unique<Renderer::Impl>(sdl));
    return std::unique_ptr<WindowTarget>(new WindowTarget(std::move(handle), std::move(renderer)));
}

bool WindowTarget::isDisplayAvailable() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;  // the window's own creation says whether it works
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool visible = driver != nullptr;
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (visible && std::strcmp(driver, blind) == 0) visible = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return visible;
}

WindowTarget::WindowTarget(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : DrawingTarget(std::move(renderer)), window_(std::move(window)) {}

WindowTarget::~WindowTarget() {
    releaseRenderer();
}

void WindowTarget::getPixelSize(int* width, int* height) const {
    if (SDL_GetRendererOutputSize(window_->renderer, width, height) != 0) *width = *height = 0;
}

Image WindowTarget::readPixels() {
    // The presented frame is gone; draw the current one again and read it.
    draw(Director::getInstance()->getRunningScene());
    int width = 0, height = 0;
    getPixelSize(&width, &height);
    Image image = Image::unfilled(width, height);
    if (image.empty() || SDL_RenderReadPixels(getRenderer().impl().sdl, nullptr,
                                              SDL_PIXELFORMAT_RGBA32, image.data(), width * 4) != 0)
        return Image();
    image.setOpaque();
    return image;
}

void WindowTarget::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (on) window_->windowed = getPlacement();
    SDL_SetWindowFullscreen(window_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing restores the size it had before.
    if (!on) {
        SDL_SetWindowSize(window_->window, window_->windowed.width, window_->windowed.height);
        SDL_SetWindowPosition(window_->window, window_->windowed.x, window_->windowed.y);
    }
    invalidate();
}

WindowTarget::Placement WindowTarget::getPlacement() const {
    Placement p;
    SDL_GetWindowPosition(window_->window, &p.x, &p.y);
    SDL_GetWindowSize(window_->window, &p.width, &p.height);
    return p;
}

void WindowTarget::setMinimumSize(int width, int height) {
    SDL_SetWindowMinimumSize(window_->window, width, height);
}

bool WindowTarget::setIcon(const std::string& pictureName) {
    Image icon = Image::load(FileUtils::getInstance()->fullPathForFilename(pictureName));
    SDL_Surface* surface = icon.empty() ? nullptr
                                        : SDL_CreateRGBSurfaceWithFormatFrom(
                                              icon.data(), icon.getWidth(), icon.getHeight(), 32,
                                              icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "engine: cannot load the window icon \"%s\"\n", pictureName.c_str());
        return false;
    }
    SDL_SetWindowIcon(window_->window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

bool WindowTarget::getUsableDisplaySize(int* width, int* height) {
    Placement area;
    if (!getUsableDisplayArea(&area)) return false;
    *width = area.width;
    *height = area.height;
    return true;
}

bool WindowTarget::getUsableDisplayArea(Placement* area) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect bounds;
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) return false;
    *area = {bounds.x, bounds.y, bounds.w, bounds.h};
    return true;
}

bool WindowTarget::isFullscreen() const {
    return (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Vec2 WindowTarget::convertWindowToDesign(Vec2 windowPoint) const {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_->window, &windowWidth, &windowHeight);
    getPixelSize(&pixelWidth, &pixelHeight);
    // HiDPI: the surface may have more pixels than the window has points.
    const float sx = windowWidth > 0 ? float(pixelWidth) / float(windowWidth) : 1;
    const float sy = windowHeight > 0 ? float(pixelHeight) / float(windowHeight) : 1;
    return convertToDesign(Vec2(windowPoint.x * sx, windowPoint.y * sy));
}

unsigned WindowTarget::getWindowId() const {
    return SDL_GetWindowID(window_->window);
}

}  // namespace engine
