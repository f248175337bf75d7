// Keyboard text entry: the one input field that has the focus receives typed
// text, backspace and return. The platform backend feeds it (SDL text input
// on the desktop); tests and tools may feed it directly.
#pragma once

#include <string>

namespace engine {

class TextInputClient {
  public:
    virtual ~TextInputClient() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // Return was pressed.
    virtual void submit() = 0;
    // The focus moved away.
    virtual void focusLost() {}
};

class TextInput {
  public:
    static TextInput& getInstance();

    // Gives the focus to a client (not owned), taking it from the previous
    // one, and starts the platform's text entry.
    void focus(TextInputClient* client);
    // Takes the focus from this client if it has it.
    void blur(TextInputClient* client);
    TextInputClient* getFocused() const { return focused_; }

    // Forwarded to the focused client; ignored without one.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

  private:
    TextInputClient* focused_ = nullptr;
};

}  // namespace engine
