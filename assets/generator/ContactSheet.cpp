#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "Canvas.h"
#include "Catalog.h"
#include "Paint.h"
#include "ParticleArt.h"

namespace art {

namespace {

// Sheet layout, pixels.
constexpr int kSheetWidth = 3000;
constexpr int kMargin = 40;
constexpr int kGap = 24;
constexpr int kLabelHeight = 44;
constexpr int kHeadingHeight = 90;
// A 500 x 700 card becomes 200 x 280. The 13th card of a row then starts at 40 + 12 * 224 = 2728
// and ends at 2928, inside the limit of 2960, so a suit fits on one row while its labels are no
// wider than the cards.
constexpr double kCardScale = 0.4;  // cards as the table shows them
constexpr double kMaxCell = 420;    // other pictures fit in this box
// A mock-up is 324 x 576 pixels at this scale, so eight fit side by side and ten take two rows.
constexpr double kMockScale = 0.3;  // screen mock-ups
constexpr double kDesignW = 1080, kDesignH = 1920;
const Colour kSheetColour = rgb(58, 58, 62);
const Colour kLabelColour = rgb(235, 235, 235);

// Loads pictures on demand and owns the surfaces. Pointers from get() are borrowed and end with
// this object. Pass it by reference, since the destructor destroys what the map holds.
class Images {
  public:
    explicit Images(const std::string& dir) : dir_(dir) {}
    ~Images() {
        for (auto& kv : cache_) {
            if (kv.second) cairo_surface_destroy(kv.second);
        }
    }
    cairo_surface_t* get(const std::string& file) {
        auto it = cache_.find(file);
        // A failed load is cached as null too, so a missing file is tried once and later calls
        // return null at once.
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = Canvas::load(dir_ + "/" + file);
        if (!s) missing_ = true;
        cache_[file] = s;
        return s;
    }
    bool anyMissing() const { return missing_; }

  private:
    std::string dir_;
    std::map<std::string, cairo_surface_t*> cache_;
    bool missing_ = false;
};

// Grey squares behind a picture make its transparent parts visible. Squares at the right and lower
// edges may overhang, so the clip trims them: at width 200 the last one starts at 192 and would
// end at 204.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double sq = 12;
    for (int j = 0; j * sq < h; ++j) {
        for (int i = 0; i * sq < w; ++i) {
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            double v = (i + j) % 2 ? 0.55 : 0.45;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// y is the baseline, not the top of the text. The font and colour stay set on cr afterwards.
void text(cairo_t* cr, const std::string& s, const Font& font, double size, double x, double y,
          const Colour& c) {
    selectFont(cr, font, size);
    cairo_move_to(cr, x, y);
    setColour(cr, c);
    cairo_show_text(cr, s.c_str());
}

void drawScaled(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // The source is set after the translate and scale because cairo fixes a pattern to the
    // transform in force at that moment. The filter comes after it, since it belongs to this new
    // source.
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A screen of the game drawn from the asset files at their design
// positions (origin lower left, y up), as the scenes lay them out.
class Mock {
  public:
    Mock(cairo_t* cr, Images& images, double x, double y, double scale)
        : cr_(cr), images_(images), x_(x), y_(y), s_(scale) {
        // This save is undone in the destructor, so the clip to the screen's box lasts as long as
        // the object. Whatever belongs outside the box must be drawn after the Mock is gone.
        cairo_save(cr_);
        cairo_rectangle(cr_, x_, y_, kDesignW * s_, kDesignH * s_);
        cairo_clip(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    ~Mock() { cairo_restore(cr_); }

    // Begins drawing in design space at (X, Y) (y up) with a node scale.
    void at(double X, double Y) {
        // Only the position is flipped; after this call y grows downwards. At scale 0.3, (540,
        // 960) lands 162 right of and 288 below the box's upper left corner. Pair each call with
        // done(), which undoes the save.
        cairo_save(cr_);
        cairo_translate(cr_, x_ + X * s_, y_ + (kDesignH - Y) * s_);
        cairo_scale(cr_, s_, s_);
    }
    void done() { cairo_restore(cr_); }

    // (ax, ay) is the point of the picture that lands on (X, Y), as fractions from its lower left.
    // rot is in degrees, clockwise on the sheet.
    void sprite(const std::string& file, double X, double Y, double scale = 1, double rot = 0,
                double ax = 0.5, double ay = 0.5, double opacity = 1) {
        cairo_surface_t* s = images_.get(file);
        // Leaving before at() keeps cairo's saves and restores balanced; the miss is already
        // recorded in images_.
        if (!s) return;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        at(X, Y);
        cairo_rotate(cr_, rot * M_PI / 180);
        cairo_scale(cr_, scale, scale);
        // The anchor counts upwards but the picture is placed by its top, hence 1 - ay: with ay =
        // 0 the offset is -h and the picture stands on the point. Rotation and scaling therefore
        // turn around the anchor.
        cairo_set_source_surface(cr_, s, -ax * w, -(1 - ay) * h);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr_, opacity);
        done();
    }

    // A nine-slice picture stretched to W x H, its lower left at (X, Y);
    // the border is a third of each side.
    void nineSlice(const std::string& file, double X, double Y, double W, double H) {
        cairo_surface_t* s = images_.get(file);
        if (!s) return;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Corners keep their size while the middle stretches. frame3.png, 240 wide, has a border
        // of 80, so at W = 900 its columns are 80, 740 and 80 wide. W and H must exceed two
        // borders, or the middle gets a zero or negative scale.
        double bx = w / 3, by = h / 3;
        double src[4][2] = {{0, bx}, {bx, w - bx}, {w - bx, w}, {0, 0}};
        double srcY[3][2] = {{0, by}, {by, h - by}, {h - by, h}};
        double dstX[3][2] = {{0, bx}, {bx, W - bx}, {W - bx, W}};
        double dstY[3][2] = {{0, by}, {by, H - by}, {H - by, H}};
        // The slices are laid out from the top down, so drawing starts at the upper left corner, Y
        // + H.
        at(X, Y + H);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                double sw = src[i][1] - src[i][0], sh = srcY[j][1] - srcY[j][0];
                double dw = dstX[i][1] - dstX[i][0], dh = dstY[j][1] - dstY[j][0];
                cairo_save(cr_);
                cairo_rectangle(cr_, dstX[i][0], dstY[j][0], dw, dh);
                cairo_clip(cr_);
                cairo_translate(cr_, dstX[i][0], dstY[j][0]);
                cairo_scale(cr_, dw / sw, dh / sh);
                // Shifting the source puts this slice's own corner at the cell's origin; the clip
                // hides the rest of the picture.
                cairo_set_source_surface(cr_, s, -src[i][0], -srcY[j][0]);
                // Padding repeats the edge pixels, so smoothing at the picture's outer edge does
                // not blend in transparency.
                cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
                cairo_paint(cr_);
                cairo_restore(cr_);
            }
        }
        done();
    }

    // A label anchored at (ax, ay) of its box (0,0 = lower left).
    void label(const std::string& t, double size, double X, double Y, const Colour& c,
               double ax = 0.5, double ay = 0.5, const Font& font = kSans) {
        at(X, Y);
        // The font must be selected before measuring, since both extents calls use the current
        // font.
        selectFont(cr_, font, size);
        cairo_text_extents_t e;
        cairo_font_extents_t fe;
        cairo_text_extents(cr_, t.c_str(), &e);
        cairo_font_extents(cr_, &fe);
        // The height comes from the font, not from the letters, so labels of one font and size
        // share a baseline whatever their text.
        double h = fe.ascent + fe.descent;
        // y grows downwards here. With ay = 0 the baseline sits one descent above Y; with ay = 1
        // it sits one ascent below, so the text hangs from Y.
        cairo_move_to(cr_, -ax * e.x_advance, (ay * h) - fe.descent);
        setColour(cr_, c);
        cairo_show_text(cr_, t.c_str());
        done();
    }

    // (X, Y) is the lower left corner, while cairo draws down from the top, hence Y + H. The
    // colour's alpha is kept, which lobbyPopup uses to dim the screen.
    void rect(double X, double Y, double W, double H, const Colour& c) {
        at(X, Y + H);
        cairo_rectangle(cr_, 0, 0, W, H);
        setColour(cr_, c);
        cairo_fill(cr_);
        done();
    }

    void particles(const ParticleEffect& e, double X, double Y, double time) {
        cairo_surface_t* tex = images_.get(e.texture);
        if (!tex) return;
        // The origin is the screen's lower left corner with y growing downwards, so a height of Y
        // above it is passed as -Y.
        at(0, 0);
        drawParticlePreview(cr_, e, tex, X, -Y, time);
        done();
    }

  private:
    // The context and the images are borrowed. x_ and y_ give the box's upper left corner in sheet
    // pixels, and s_ is sheet pixels per design unit.
    cairo_t* cr_;
    Images& images_;
    double x_, y_, s_;
};

const Colour kBrown = palette::kTextBrown;
const Colour kWhiteText = rgb(255, 255, 255);
const Colour kBlack = rgb(0, 0, 0);

// Picture and text share one centre point, and the text is drawn second so that it lies on top.
void button(Mock& m, const std::string& file, const std::string& t, double size, double X, double Y,
            const Colour& c, const Font& font = kSans) {
    m.sprite(file, X, Y);
    m.label(t, size, X, Y, c, 0.5, 0.5, font);
}

void titleScreen(Mock& m) {
    m.sprite("background.jpg", 540, 960);
    m.label("Zanbeck", 120, 540, 1600, kBrown);
    button(m, "button_long.png", "싱글 게임", 80, 540, 960, kBrown, kCjkBold);
    button(m, "button_long.png", "Bluetooth Game", 80, 540, 660, kBrown);
    m.sprite("help_btn.png", 980, 1840);
    m.sprite("button_circle.png", 980, 1660);
    m.sprite("statistics_btn.png", 980, 1480);
    m.sprite("sound_on_btn.png", 980, 1300);
    m.particles(particleEffects()[0], 980, 1660, 0.35);
}

// Common base of the match, bet and end screens. It paints the full background, so it must run
// before anything else on the screen.
void table(Mock& m) {
    m.sprite("background.jpg", 540, 960);
    m.sprite("coin.png", 80, 100, 0.5);
    m.sprite("coin.png", 80, 1820, 0.5);
    m.label("44", 64, 160, 100, kBrown, 0);
    m.label("41", 64, 160, 1820, kBrown, 0);
    m.label("Player", 60, 540, 50, kBrown);
    m.label("Computer", 60, 540, 1870, kBrown);
    m.sprite("help_btn.png", 980, 1840);
    // Each card back lies 3 further left and 4 higher than the one before, ending at (1053, 976).
    // The pile is centred on the right edge, so the clip cuts off its right part.
    for (int i = 0; i < 10; ++i) m.sprite("card_back.png", 1080 - 3 * i, 940 + 4 * i, 0.4);
}

void playScreen(Mock& m) {
    table(m);
    m.sprite("coin.png", 400, 760, 0.5);
    m.label("5", 64, 480, 760, kBrown, 0);
    m.sprite("coin.png", 400, 1160, 0.5);
    m.label("8", 64, 480, 1160, kBrown, 0);
    m.sprite("coin.png", 400, 960, 0.5);
    m.label("2", 64, 480, 960, kBrown, 0);
    m.sprite("card_back.png", 540, 300, 0.4);
    m.sprite("card_simple_h_k.png", 540, 1620, 0.4);
    button(m, "button_short.png", "Fold", 64, 200, 360, kBrown);
    button(m, "button_short.png", "Bet", 64, 880, 360, kBrown);
    m.sprite("button_y.png", 650, 1770);
    m.label("Fold", 64, 540, 560, kBrown);
}

void betScreen(Mock& m) {
    table(m);
    m.sprite("card_back.png", 540, 300, 0.4);
    m.sprite("card_simple_s_7.png", 540, 1620, 0.4);
    // The white panel covers the lowest 650 units, including the card back at y = 300, which spans
    // 160 to 440. The controls must be drawn after it.
    m.rect(0, 0, 1080, 650, rgb(255, 255, 255));
    m.sprite("coin.png", 480, 550, 0.6);
    m.label("12", 64, 540, 550, kBrown, 0);
    // At scale 3 the 250-pixel track is 750 wide and runs from x = 165 to 915, between the two
    // triangles.
    m.sprite("sliderTrack.png", 540, 400, 3.0);
    m.sprite("sliderProgress.png", 540, 400, 3.0);
    m.sprite("sliderThumb.png", 540 + 80, 400, 3.0);
    // One triangle file serves both ends; this copy is turned half round to point the other way.
    m.sprite("triangle.png", 80, 400, 1, 180);
    m.sprite("triangle.png", 1000, 400);
    button(m, "button_short.png", "Cancel", 64, 200, 150, kBrown);
    button(m, "button_short.png", "OK", 64, 880, 150, kBrown);
}

// Does not use table(), as this screen has no pile of cards and shows its own coin counts.
void chooseScreen(Mock& m) {
    m.sprite("background.jpg", 540, 960);
    m.label("Player", 60, 540, 50, kBrown);
    m.label("Computer", 60, 540, 1870, kBrown);
    m.sprite("coin.png", 80, 100, 0.5);
    m.sprite("coin.png", 80, 1820, 0.5);
    m.label("50", 64, 160, 100, kBrown, 0);
    m.label("50", 64, 160, 1820, kBrown, 0);
    m.sprite("card_simple_jk_b.png", 340, 960, 0.4);
    m.sprite("card_simple_s_a.png", 740, 960, 0.4);
    // The triangles sit 300 below the left card's centre and 300 above the right one's, turned
    // opposite ways.
    m.sprite("triangle.png", 340, 660, 1, -90);
    m.sprite("triangle.png", 740, 1260, 1, 90);
    m.sprite("help_btn.png", 980, 1840);
}

void endScreen(Mock& m) {
    table(m);
    m.nineSlice("frame3.png", 90, 560, 900, 800);
    m.label("WIN", 150, 540, 1360 - 120, kWhiteText, 0.5, 1);
    button(m, "button_short.png", "Back", 64, 540, 560 + 180, kBrown);
    m.sprite("card_simple_jk_r.png", 300, 1620, 0.4);
    m.particles(particleEffects()[1], 540, 960, 1.1);
}

void helpScreen(Mock& m) {
    m.sprite("background.jpg", 540, 960);
    m.nineSlice("frame3.png", 0, 0, 1080, 1920);
    m.label("Game Rules", 80, 540, 1800, kWhiteText, 0.5, 1);
    const char* rules[] = {"You can see the other player's card,", "but you can't see your own.",
                           "", "A > K > Q > J > 10 > 9 > 8 > 7 > 6", "> 5 > 4 > 3 > 2 > joker"};
    // Each line hangs from its top and starts 52 lower than the last, from 1560 down to 1352. The
    // bound of 5 must match the length of rules.
    for (int i = 0; i < 5; ++i) m.label(rules[i], 40, 90, 1560 - i * 52, kWhiteText, 0, 1);
    button(m, "button_short.png", "close", 64, 540, 180, kBrown);
}

void lobbyFirst(Mock& m) {
    // Anchored at its lower left corner, so the 1080 x 1920 picture fills the screen from (0, 0).
    m.sprite("bluetooth/bluetooth_link_back.png", 0, 0, 1, 0, 0, 0);
    m.label("version 1.2", 64, 160, 1770, kWhiteText, 0);
    m.sprite("bluetooth/ap_help_end_btn.png", 980, 1800);
    m.label("Enter your name", 64, 540, 1500, kWhiteText);
    m.sprite("bluetooth/bluetooth_link_name.png", 540, 1350);
    // The field is given by its lower left corner, yet it shares the plate's centre: 140 + 400 =
    // 540 and 1225 + 125 = 1350.
    m.nineSlice("bluetooth/bluetooth_link_t.png", 140, 1225, 800, 250);
    m.label("Galaxy S7", 80, 540, 1350, kWhiteText);
    button(m, "bluetooth/bluetooth_link_host_guest_btn.png", "Host", 96, 540, 895, kBlack);
    button(m, "bluetooth/bluetooth_link_host_guest_btn.png", "Guest", 96, 540, 645, kBlack);
    m.label("Host opens a room, Guest joins one.", 40, 140, 420, kWhiteText, 0, 1);
}

void lobbyHosts(Mock& m) {
    m.sprite("bluetooth/bluetooth_link_back.png", 0, 0, 1, 0, 0, 0);
    m.sprite("bluetooth/ap_help_end_btn.png", 980, 1800);
    m.sprite("bluetooth/bluetooth_link_name.png", 540, 1350);
    m.nineSlice("bluetooth/bluetooth_link_t.png", 140, 1225, 800, 250);
    m.label("Galaxy S7", 80, 540, 1350, rgb(100, 100, 100));
    m.rect(90, 160, 900, 960, rgb(80, 80, 80));
    const char* names[] = {"Tablet", "Minsu's phone", "Pixel"};
    for (int i = 0; i < 3; ++i) {
        // Rows are anchored at their lower edge, at 814, 628 and 442. The step equals the
        // picture's height of 186, so they touch without a gap.
        double top = 1000 - i * 186;
        m.sprite("bluetooth/bluetooth_link_server_name.png", 90 + 450, top - 186, 1, 0, 0.5, 0);
        m.label(names[i], 72, 90 + 450, top - 186 + 80, kWhiteText);
    }
    m.label("Select a host", 80, 540, 1080, kBlack);
    // Drawn after the rows so that the frame lies over them. At 930 x 990 it reaches 15 beyond the
    // grey panel on each side.
    m.sprite("bluetooth/bluetooth_link_server_back02.png", 540, 640);
    m.sprite("bluetooth/bluetooth_link_outbtn.png", 950, 1080);
    m.label("version 1.2", 64, 160, 1770, kWhiteText, 0);
}

void lobbyRoom(Mock& m) {
    m.sprite("bluetooth/bluetooth_link_back.png", 0, 0, 1, 0, 0, 0);
    m.label("version 1.2", 64, 160, 1770, kWhiteText, 0);
    m.sprite("bluetooth/ap_help_end_btn.png", 980, 1800);
    const char* names[] = {"Galaxy S7", "Tablet"};
    for (int i = 0; i < 2; ++i) {
        // sprite() centres the row picture on this value, so the rows have their centres at 1334
        // and 1078. They are 256 high and meet at 1206.
        double rowBottom = 1590 - (i + 1) * 256;
        m.sprite("bluetooth/bluetooth_link_name02.png", 51 + 489, rowBottom);
        m.label(names[i], 72, 51 + 70, rowBottom - 80, kWhiteText, 0, 0);
        m.sprite("bluetooth/bluetooth_link_outbtn.png", 51 + 878, rowBottom);
    }
    button(m, "bluetooth/bluetooth_link_host_guest_btn.png", "Start", 96, 540, 250, kBlack);
}

void lobbyPopup(Mock& m) {
    lobbyRoom(m);
    // A black layer at about 59 percent opacity darkens the finished room, so the popup must
    // follow it.
    m.rect(0, 0, 1080, 1920, rgb(0, 0, 0, 150 / 255.0));
    m.sprite("bluetooth/bluetooth_link_popup.png", 540, 960);
    m.label("Send Tablet away?", 64, 540, 1060, kWhiteText);
    button(m, "bluetooth/bluetooth_link_popup_btn.png", "OK", 64, 310, 620, kBlack);
    button(m, "bluetooth/bluetooth_link_popup_btn.png", "Cancel", 64, 770, 620, kBlack);
}

// Cursor for filling the sheet in rows. x and y are the next cell's upper left corner, and
// rowHeight is the tallest cell so far. Call wrap() before drawing a cell, then advance x and
// raise rowHeight by hand.
struct Flow {
    double x = kMargin, y = kMargin, rowHeight = 0;
    void wrap(double w) {
        if (x + w > kSheetWidth - kMargin) newRow();
    }
    void newRow() {
        x = kMargin;
        // The row height must be complete by now, or the next row would overlap this one. An empty
        // row still moves y down by kGap.
        y += rowHeight + kGap;
        rowHeight = 0;
    }
};

void heading(cairo_t* cr, Flow& f, const char* title) {
    // Closes a partly filled row first, so the heading starts below its cells.
    if (f.x > kMargin) f.newRow();
    text(cr, title, kSansBold, 52, kMargin, f.y + 60, palette::kGoldLight);
    f.y += kHeadingHeight;
}

void cell(cairo_t* cr, Flow& f, Images& images, const Picture& p) {
    // Other pictures shrink to fit the box but are not enlarged: 1080 x 1920 gets min(0.389,
    // 0.219) and becomes about 236 x 420, while a 48 x 48 picture stays as it is.
    double scale = p.group == Group::Cards
                       ? kCardScale
                       : std::min(1.0, std::min(kMaxCell / p.width, kMaxCell / p.height));
    double fs = p.group == Group::Cards ? 15 : 18;
    // The cell is as wide as the wider of picture and file name, so neighbouring labels do not
    // overlap. Sizes come from the catalogue, not from the loaded file, so a missing picture does
    // not shift the layout.
    double w = std::max(p.width * scale, textWidth(cr, p.file.c_str(), kSans, fs)),
           h = p.height * scale;
    f.wrap(w);
    checker(cr, f.x, f.y, p.width * scale, h);
    if (cairo_surface_t* s = images.get(p.file)) {
        drawScaled(cr, s, f.x, f.y, scale);
    } else {
        // A picture that could not be loaded shows as a red box of its listed size.
        cairo_rectangle(cr, f.x, f.y, p.width * scale, h);
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
        cairo_fill(cr);
    }
    std::string name = p.file;
    std::string size = std::to_string(p.width) + " x " + std::to_string(p.height);
    text(cr, name, kSans, fs, f.x, f.y + h + fs + 4, kLabelColour);
    text(cr, size, kSans, fs, f.x, f.y + h + 2 * fs + 10, rgb(170, 170, 170));
    f.x += w + kGap;
    f.rowHeight = std::max(f.rowHeight, h + kLabelHeight);
}

// Returns the sheet height it needs. It runs once to measure and once to draw, so placement must
// not depend on the canvas height.
double layout(cairo_t* cr, Images& images) {
    Flow f;
    struct Section {
        Group group;
        const char* title;
    } sections[] = {{Group::Cards, "Cards (shown at the table's scale 0.4)"},
                    {Group::Table, "Table, buttons and windows"},
                    {Group::Effects, "Particle textures"},
                    {Group::Lobby, "Bluetooth lobby (bluetooth/)"}};
    for (const Section& s : sections) {
        heading(cr, f, s.title);
        int n = 0;
        for (const Picture& p : pictures()) {
            if (p.group != s.group) continue;
            // Cards: back and jokers on one row, then one row per suit.
            if (s.group == Group::Cards && (n == 3 || (n > 3 && (n - 3) % 13 == 0))) f.newRow();
            cell(cr, f, images, p);
            ++n;
        }
    }
    heading(cr, f, "Screens assembled from these files (design 1080 x 1920, at 0.3)");
    using MockFn = void (*)(Mock&);
    struct Screen {
        const char* title;
        MockFn fn;
    } screens[] = {{"title + particleSpread", titleScreen},
                   {"choose first", chooseScreen},
                   {"match", playScreen},
                   {"bet panel", betScreen},
                   {"won: frame3 + particle_1", endScreen},
                   {"rules window", helpScreen},
                   {"lobby", lobbyFirst},
                   {"lobby: hosts", lobbyHosts},
                   {"lobby: room", lobbyRoom},
                   {"lobby: popup", lobbyPopup}};
    for (const Screen& sc : screens) {
        double w = kDesignW * kMockScale, h = kDesignH * kMockScale;
        f.wrap(w);
        {
            // The inner block ends the Mock, and with it the clip, before the title is written
            // below the box.
            Mock m(cr, images, f.x, f.y, kMockScale);
            sc.fn(m);
        }
        text(cr, sc.title, kSans, 18, f.x, f.y + h + 22, kLabelColour);
        f.x += w + kGap;
        f.rowHeight = std::max(f.rowHeight, h + kLabelHeight);
    }
    // Adds the last row's height to y; without it the sheet would end at that row's top.
    f.newRow();
    return f.y + kMargin;
}

}  // namespace

// Returns true when the pictures were all loaded and the sheet was written. With pictures missing,
// the sheet is still written, red boxes included, but the result is false.
bool writeContactSheet(const std::string& assetDir, const std::string& sheetPath) {
    // Lay out once on a scratch surface to learn the height, then draw.
    Images images(assetDir);
    double height = 0;
    {
        // A height of 16 is enough, as drawing beyond the surface is dropped and just the returned
        // height is used.
        Canvas scratch(kSheetWidth, 16);
        height = layout(scratch.cr(), images);
    }
    // Rounded up, since scaled pictures give fractional heights and the cast alone would cut off
    // the last part of a pixel.
    Canvas sheet(kSheetWidth, static_cast<int>(std::ceil(height)));
    setColour(sheet.cr(), kSheetColour);
    cairo_paint(sheet.cr());
    layout(sheet.cr(), images);
    if (images.anyMissing())
        std::fprintf(stderr, "zanbeck_artgen: pictures missing in %s\n", assetDir.c_str());
    std::string reason;
    if (!sheet.writePng(sheetPath, &reason)) return cannotWrite(sheetPath, reason);
    return !images.anyMissing();
}

}  // namespace art
