// A one-line text field on a nine-slice background. Touching it starts
// editing (keyboard text through TextInput); return ends editing and tells
// the delegate; a touch elsewhere ends editing too. The placeholder shows
// while the text is empty. The anchor starts at the centre.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TextInput.h"

namespace engine {

class ClippingNode;
class EditBox;
class Label;
class NineSliceSprite;
class Touch;
class TouchListener;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // Return was pressed while editing.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Node, public TextInputClient {
  public:
    // Null when the background picture cannot be loaded.
    static EditBox* create(const Size& size, const std::string& backgroundFile);
    ~EditBox() override;
    using Node::init;  // not hidden: the overload below adds to it
    bool init(const Size& size, const std::string& backgroundFile);

    // Cut to the maximum length; invalid UTF-8 is dropped.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    void setFontColor(Color3B color);
    void setPlaceholderFontColor(Color3B color);
    Color3B getFontColor() const { return fontColor_; }
    Color3B getPlaceholderFontColor() const { return placeholderColor_; }
    // In characters (code points); 0 means no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    // A disabled box takes no touches and stops editing.
    void setEnabled(bool enabled);
    // Hiding the box stops editing too: keys typed afterwards reach nothing.
    void setVisible(bool visible) override;
    bool isEnabled() const { return enabled_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }  // not owned
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;

    // TextInputClient
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override;
    void focusLost() override;

  private:
    void refreshLabel();
    void finishEditing();

    NineSliceSprite* background_ = nullptr;  // children
    ClippingNode* clip_ = nullptr;
    Label* label_ = nullptr;
    std::string text_, placeholder_;
    Color3B fontColor_ = Color3B::WHITE;
    Color3B placeholderColor_{128, 128, 128};
    EditBoxDelegate* delegate_ = nullptr;
    TouchListener* listener_ = nullptr;  // retained while on the stage
    int maxLength_ = 0;
    bool enabled_ = true;
    bool editing_ = false;
};

}  // namespace engine
