/*
 * Opens the audio device lazily and plays effects from memory: play() calls open(), which does its
 * work once and fills chunks_, and the destructor undoes it.
 */
#include "DesktopSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "engine/FileUtils.h"

bool DesktopSound::open() {
    if (tried_) return open_;
    // Set before the attempt, so a failure is final and not retried for every sound.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zanbeck: no sound: %s\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        std::fprintf(stderr, "zanbeck: no sound: %s\n", Mix_GetError());
        // The destructor skips its cleanup while open_ is false, so the subsystem is released
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
