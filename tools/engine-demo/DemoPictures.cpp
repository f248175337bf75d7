/*
 * Paints the demo's pictures pixel by pixel and puts them into the texture cache under file-like
 * names, so that the scene can create sprites from them without picture files on disk. Two shapes,
 * a soft disc and a bordered rectangle, supply nearly the whole set, and the card adds marks of
 * its own. The particle description is the one real file written, and it refers to its picture by
 * cache name. The pictures therefore have to be registered before the scene is built.
 */
#include "DemoPictures.h"

#include <cmath>

#include "engine/FileWriter.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using engine::Color4B;
using engine::Image;

namespace demo {

namespace {
void add(const std::string& name, const Image& image) {
    engine::TextureCache::getInstance()->addTexture(name, engine::Texture::createWithImage(image));
}

// A filled disc with a soft edge, for coins, thumbs and particles.
Image disc(int size, Color4B color, float softness) {
    Image image(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5, which keeps the disc
            // symmetrical for even sizes.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Opacity falls from full to zero over the outer softness pixels. With size 32 and
            // softness 14 the radius is 16, so the disc is solid up to distance 2 and fades out
            // towards 16. A softness below 1 counts as 1, which also rules out a division by zero.
            const float edge =
                std::fmin(1.0f, std::fmax(0.0f, (r - d) / std::fmax(1.0f, softness)));
            image.setPixel(x, y, Color4B(color.r, color.g, color.b, uint8_t(color.a * edge)));
        }
    }
    return image;
}

Image framed(int w, int h, int border, Color4B edge, Color4B fill) {
    // The image starts out entirely in the edge colour; the fill then covers the inside and leaves
    // border pixels on each side.
    Image image(w, h, edge);
    image.fillRect(border, border, w - 2 * border, h - 2 * border, fill);
    return image;
}

// A card with a red diamond and a blue corner mark, so turns and mirrors
// can be told apart.
Image card() {
    Image image = framed(200, 280, 8, Color4B(40, 40, 40, 255), Color4B(250, 250, 245, 255));
    for (int y = 0; y < 280; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The factor 1.4 is the card's own ratio of 280 to 200, so the diamond has the card's
            // proportions: it reaches 90 pixels up and down but only about 64 sideways.
            if (std::abs(x - 100) * 1.4f + std::abs(y - 140) < 90)
                image.setPixel(x, y, Color4B(200, 30, 40, 255));
        }
    }
    // The diamond looks the same when mirrored, so this off-centre mark is what gives a flip away.
    image.fillRect(16, 16, 40, 40, Color4B(30, 60, 200, 255));
    return image;
}
}  // namespace

void makePictures() {
    add("demo/card.png", card());
    add("demo/coin.png", disc(80, Color4B(230, 180, 40, 255), 2));
    // A border of 30 in a 90-pixel picture makes corners, edges and centre equal squares of 30.
    add("demo/frame.png",
        framed(90, 90, 30, Color4B(120, 70, 30, 255), Color4B(245, 225, 180, 255)));
    add("demo/button.png",
        framed(360, 120, 10, Color4B(87, 65, 57, 255), Color4B(250, 200, 90, 255)));
    // Size and edge match the normal button, so a press changes the fill and nothing shifts.
    add("demo/button_pressed.png",
        framed(360, 120, 10, Color4B(87, 65, 57, 255), Color4B(200, 140, 40, 255)));
    add("demo/track.png",
        framed(400, 24, 4, Color4B(60, 60, 60, 255), Color4B(150, 150, 150, 255)));
    add("demo/progress.png",
        framed(400, 24, 4, Color4B(60, 60, 60, 255), Color4B(80, 200, 90, 255)));
    add("demo/thumb.png", disc(56, Color4B(255, 255, 255, 255), 2));
    add("demo/thumb_pressed.png", disc(56, Color4B(255, 220, 120, 255), 2));
    // 440 x 70 equals the row size the scene's table reports; change both together.
    add("demo/row.png", framed(440, 70, 3, Color4B(40, 40, 90, 255), Color4B(200, 210, 240, 255)));
    add("demo/particle.png", disc(32, Color4B(255, 255, 255, 255), 14));
}

std::string writeParticleFile(const std::string& folder) {
    const std::string path = folder + "/sparks.plist";
    // The texture entry is a cache name, so it must stay the same as the name given to the
    // particle picture in makePictures().
    const bool written =
        engine::FileWriter::writeAll(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>texture</key><string>demo/particle.png</string>
  <key>maxParticles</key><integer>150</integer>
  <key>duration</key><real>-1</real>
  <key>lifetime</key><real>1.2</real>
  <key>lifetimeVariance</key><real>0.4</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>35</real>
  <key>speed</key><real>260</real>
  <key>speedVariance</key><real>60</real>
  <key>gravityY</key><real>-300</real>
  <key>startSize</key><real>36</real>
  <key>startSizeVariance</key><real>10</real>
  <key>endSize</key><real>8</real>
  <key>startColor</key><array><real>1</real><real>0.8</real><real>0.2</real><real>1</real></array>
  <key>endColor</key><array><real>1</real><real>0.2</real><real>0.1</real><real>0</real></array>
  <key>additive</key><true/>
</dict>
</plist>
)");
    return written ? path : "";
}

}  // namespace demo
