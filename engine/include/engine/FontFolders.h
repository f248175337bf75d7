// Fonts found as font files in folders, without a font service: what a
// phone has (its system font folder) and what the engine uses until the
// platform installs another source. The default font is the first of the
// usual sans-serif files found (Roboto, Noto Sans, DejaVu Sans, ...); a
// family name matches files whose names begin with it; a language's font is
// the first file, upright faces first, that has a letter of its script.
#pragma once

#include <string>
#include <vector>

#include "engine/FontSource.h"

namespace engine {

class FontFolders : public FontSource {
  public:
    // Font files (.ttf, .otf, .ttc) found in these folders and below them.
    explicit FontFolders(std::vector<std::string> folders);

    // The platform's font folders: the system's on a phone, the XDG data
    // folders' "fonts" elsewhere.
    static std::vector<std::string> platformFolders();

    std::vector<Face> findFaces(const std::string& name) override;
    std::vector<Face> findFacesForLanguage(const std::string& language) override;

  private:
    const std::vector<std::string>& files();

    std::vector<std::string> folders_;
    std::vector<std::string> files_;
    bool scanned_ = false;
};

}  // namespace engine
