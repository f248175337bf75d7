#include "Catalog.h"

#include "CardArt.h"
#include "LobbyArt.h"
#include "ParticleArt.h"
#include "TableArt.h"

namespace art {

namespace {

void addCards(std::vector<Picture>& out) {
    // Card painters take no size, while Picture::draw is called with one, so this wrapper drops
    // the two size arguments.
    auto card = [&](std::string name, std::function<void(cairo_t*)> fn) {
        out.push_back({std::move(name), kCardWidth, kCardHeight, Group::Cards,
                       [fn](cairo_t* cr, int, int) { fn(cr); }});
    };
    // The back and the two jokers must stay the first three cards: the contact sheet starts a new
    // row after three cards and then after every 13.
    card("card_back.png", drawCardBack);
    card("card_simple_jk_b.png", [](cairo_t* cr) { drawJoker(cr, false); });
    card("card_simple_jk_r.png", [](cairo_t* cr) { drawJoker(cr, true); });
    static const char* kRankNames[] = {"2", "3",  "4", "5", "6", "7", "8",
                                       "9", "10", "j", "q", "k", "a"};
    for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
        for (int rank = 2; rank <= 14; ++rank) {
            // Ranks start at 2, so rank 13 reads kRankNames[11], "k". Starting from a std::string
            // makes + join text rather than move a pointer.
            std::string name = std::string("card_simple_") + suitLetter(suit) + "_" +
                               kRankNames[rank - 2] + ".png";
            // suit and rank are captured by value because the stored function outlives the loop.
            card(name, [suit, rank](cairo_t* cr) { drawCardFace(cr, suit, rank); });
        }
    }
}

using DrawFn = void (*)(cairo_t*, int, int);

// The painter is told the size, so one function can serve several files: drawButton is listed at
// 780 x 180 and at 320 x 140, among others.
struct Entry {
    const char* file;
    int width, height;  // pixels; the README lists the same sizes
    Group group;
    DrawFn draw;
};

// Sizes follow the scenes' layouts: see assets/README.md for where and at
// which scale each picture is shown.
const Entry kEntries[] = {
    {"background.jpg", 1080, 1920, Group::Table, drawTableBackground},
    {"button_long.png", 780, 180, Group::Table, drawButton},
    {"button_middle.png", 540, 160, Group::Table, drawButton},
    {"button_short.png", 320, 140, Group::Table, drawButton},
    {"coin.png", 120, 120, Group::Table, drawCoin},
    {"triangle.png", 96, 96, Group::Table, drawTriangle},
    {"help_btn.png", 120, 120, Group::Table, drawHelpButton},
    {"button_circle.png", 140, 140, Group::Table, drawCircleButton},
    {"statistics_btn.png", 120, 120, Group::Table, drawStatisticsButton},
    {"sound_on_btn.png", 120, 120, Group::Table, drawSoundOnButton},
    {"sound_off_btn.png", 120, 120, Group::Table, drawSoundOffButton},
    {"button_y.png", 150, 150, Group::Table, drawWinMark},
    {"frame1.png", 240, 240, Group::Table, drawFrameLight},
    {"frame2.png", 240, 240, Group::Table, drawFrameFelt},
    {"frame3.png", 240, 240, Group::Table, drawFrameDark},
    {"sliderTrack.png", 250, 14, Group::Table, drawSliderTrack},
    {"sliderProgress.png", 250, 14, Group::Table, drawSliderProgress},
    {"sliderThumb.png", 26, 26, Group::Table, drawSliderThumb},
    {"zanbeck.png", 256, 256, Group::Table, drawAppIcon},
    {"zanbeck_48.png", 48, 48, Group::Table, drawAppIcon},
    {"zanbeck_64.png", 64, 64, Group::Table, drawAppIcon},
    {"zanbeck_128.png", 128, 128, Group::Table, drawAppIcon},
    {"particleSpread.png", 48, 48, Group::Effects, drawSparkTexture},
    {"particle_1.png", 64, 64, Group::Effects, drawStarTexture},
    {"bluetooth/bluetooth_link_back.png", 1080, 1920, Group::Lobby, drawLobbyBackground},
    {"bluetooth/bluetooth_link_name.png", 980, 230, Group::Lobby, drawNamePlate},
    {"bluetooth/bluetooth_link_t.png", 90, 90, Group::Lobby, drawEditField},
    {"bluetooth/bluetooth_link_host_guest_btn.png", 600, 240, Group::Lobby, drawButton},
    {"bluetooth/bluetooth_link_server_back02.png", 930, 990, Group::Lobby, drawHostListFrame},
    {"bluetooth/bluetooth_link_server_name.png", 900, 186, Group::Lobby, drawHostRow},
    {"bluetooth/bluetooth_link_name02.png", 978, 256, Group::Lobby, drawMemberRow},
    {"bluetooth/bluetooth_link_outbtn.png", 100, 100, Group::Lobby, drawOutButton},
    {"bluetooth/ap_help_end_btn.png", 120, 120, Group::Lobby, drawCloseButton},
    {"bluetooth/bluetooth_link_popup.png", 940, 960, Group::Lobby, drawPopup},
    {"bluetooth/bluetooth_link_popup_btn.png", 380, 160, Group::Lobby, drawButton},
};

std::vector<Picture> build() {
    std::vector<Picture> out;
    addCards(out);
    for (const Entry& e : kEntries) out.push_back({e.file, e.width, e.height, e.group, e.draw});
    return out;
}

}  // namespace

// The static is initialised once, on the first call, and the returned reference stays valid until
// the program exits.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> kPictures = build();
    return kPictures;
}

}  // namespace art
