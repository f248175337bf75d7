/*
 * Passes typed text and editing keys to the one client that has the focus, and switches SDL's text
 * input on and off with it.
 */
#include "engine/TextInput.h"

#include <SDL.h>

namespace engine {

TextInput& TextInput::getInstance() {
    static TextInput instance;
    return instance;
}

void TextInput::focus(TextInputClient* client) {
    if (client == focused_) return;
    TextInputClient* previous = focused_;
    // Changed before focusLost, so a blur call from the previous client there no longer matches
    // and leaves the new focus alone.
    focused_ = client;
    if (previous) previous->focusLost();
    if (focused_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextInput::blur(TextInputClient* client) {
    if (!client || client != focused_) return;
    focused_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void TextInput::insertText(const std::string& utf8) {
    if (focused_) focused_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (focused_) focused_->deleteBackward();
}

void TextInput::submit() {
    if (focused_) focused_->submit();
}

}  // namespace engine
