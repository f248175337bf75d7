// Sprite frames by name, shared by the whole process.
#pragma once

#include <map>
#include <string>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    ~SpriteFrameCache();

    // Retains the frame under the name, replacing an earlier one.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames nothing else holds that show a whole picture of the
    // texture cache under its file name, so that the picture can be
    // released; asked for by that name again, it is loaded again. The
    // texture cache calls this when it must make room.
    void removeUnusedPictureFrames();

  private:
    std::map<std::string, SpriteFrame*> frames_;  // retained
};

}  // namespace engine
