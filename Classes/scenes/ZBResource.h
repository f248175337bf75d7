// The picture files of the game's own screens, addressed by number, and
// sprites made from them.
#pragma once

namespace engine {
class Sprite;
}

// Indexes of ZBResource::IMAGES. The card faces follow ZBCardType: the
// picture of card type t is kImageCardFirst + t.
enum ImageResourceID : int {
    kImageBackground = 0,
    kImageButtonLong = 1,
    kImageButtonMiddle = 2,
    kImageButtonShort = 3,
    kImageCardBack = 4,
    kImageCardFirst = 5,  // black joker
    kImageCardLast = 58,  // ace of spades
    kImageTriangle = 59,
    kImageCoin = 60,
    kImageFrame1 = 61,
    kImageFrame2 = 62,
    kImageFrame3 = 63,
    kImageHelpButton = 64,
    kImageButtonCircle = 65,
    kImageButtonY = 66,
    kImageCount = 67,
};

class ZBResource {
  public:
    ZBResource() = delete;

    static const char* const IMAGES[kImageCount];

    // The file name of the picture; the empty text for an id outside the
    // table. The text is owned by the table.
    static const char* IMAGE(ImageResourceID id);
    // A sprite showing the picture, auto-released; null when the file cannot
    // be loaded.
    static engine::Sprite* createSprite(ImageResourceID id);
};
