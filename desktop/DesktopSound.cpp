#include "DesktopSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/FileUtils.h"

namespace {
// The sound libraries below SDL (ALSA, PulseAudio's client) write their own
// lines to stderr when they find no device: nine of them, and a line about
// XDG_RUNTIME_DIR. While the device is being opened stderr goes nowhere, and
// the game says in one line of its own what failed.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Opens SDL's audio and the mixer on the default device; the reason when
// that fails.
std::string openDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(DesktopSound::kSampleRate, AUDIO_S16SYS, 2, DesktopSound::kBufferFrames) !=
        0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why.empty() ? "the audio device cannot be opened" : why;
    }
    return "";
}
}  // namespace

bool DesktopSound::open() {
    if (tried_) return open_;
    tried_ = true;
    const std::string failure = openDevice();
    if (!failure.empty()) {
        std::fprintf(stderr, "zanbeck: no sound device (%s); playing on without sound\n",
                     failure.c_str());
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    for (int i = 0; i < ZBSound::kEffectCount; ++i) {
        const char* name = ZBSound::getFile(static_cast<ZBSoundEffect>(i));
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        chunks_[i] = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunks_[i]) std::fprintf(stderr, "zanbeck: cannot load the sound \"%s\"\n", name);
    }
    return true;
}

DesktopSound::~DesktopSound() {
    if (!open_) return;
    // Playback stops first because a playing channel still reads its chunk.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int DesktopSound::loadedCount() const {
    int n = 0;
    for (Mix_Chunk* chunk : chunks_) n += chunk != nullptr;
    return n;
}

void DesktopSound::play(ZBSoundEffect effect) {
    const int i = static_cast<int>(effect);
    // open() must run first: until then every chunk is null.
    if (!open() || i < 0 || i >= ZBSound::kEffectCount || !chunks_[i]) return;
    Mix_PlayChannel(-1, chunks_[i], 0);
}
