// Where labels find their fonts: the platform's font files, asked for by
// name or by language. The engine starts with FontFolders (font files found
// in the platform's font folders); the desktop installs a fontconfig source.
// Fonts found before a source is installed are kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontSource {
  public:
    // One face of a font file.
    struct Face {
        std::string path;
        int index = 0;  // the face inside a collection (.ttc)
        // Whether the face has a character; empty when only the font itself
        // can tell (it is then opened and asked).
        std::function<bool(uint32_t codepoint)> covers;
    };

    virtual ~FontSource() = default;

    // Labels find their fonts here from now on (null keeps the current one).
    static void install(std::unique_ptr<FontSource> source);

    // The faces of the font with this family name, or of the platform's
    // default sans-serif font for the empty name, best first: each after the
    // first adds characters the earlier ones lack. Empty when none is found.
    virtual std::vector<Face> findFaces(const std::string& name) = 0;
    // The faces that show the script of a language ("ko", "ru"), best first.
    virtual std::vector<Face> findFacesForLanguage(const std::string& language) = 0;
};

}  // namespace engine
