// Fonts found with fontconfig, as a desktop finds them: its sorted matches
// for a family name (sans-serif for the default) or a language, trimmed to
// the faces that add coverage, each with fontconfig's character set.
#pragma once

#include "engine/FontSource.h"

namespace engine {

class FontconfigSource : public FontSource {
  public:
    ~FontconfigSource() override;

    std::vector<Face> findFaces(const std::string& name) override;
    std::vector<Face> findFacesForLanguage(const std::string& language) override;

  private:
    std::vector<Face> sortedMatches(const std::string& pattern);
    bool used_ = false;
};

}  // namespace engine
