// The texts the player reads and the pictures he sees: one language switch
// chooses every text, the rules he reads are the rules the game plays, and
// every picture and card face the screens ask for exists.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "game/ZBGameTypes.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBText.h"

namespace {

struct Getter {
    const char* name;
    std::string (*get)();
    bool sameInBoth;  // a name or the rank order, not words
};

const Getter kGetters[] = {
    {"title", ZBText::getTitle, true},
    {"single game", ZBText::getSingleGame, false},
    {"Bluetooth game", ZBText::getBluetoothGame, false},
    {"game rules", ZBText::getGameRules, false},
    {"rule 1", ZBText::getGameRule1, false},
    {"rule 2", ZBText::getGameRule2, true},
    {"rule 3", ZBText::getGameRule3, false},
    {"rule 4", ZBText::getGameRule4, false},
    {"rule 5", ZBText::getGameRule5, false},
    {"rule 6", ZBText::getGameRule6, false},
    {"close", ZBText::getClose, false},
    {"bet", ZBText::getBet, false},
    {"fold", ZBText::getFold, false},
    {"disconnect", ZBText::getDisconnect, false},
    {"win", ZBText::getWin, false},
    {"lose", ZBText::getLose, false},
    {"new cards", ZBText::getNewCards, false},
    {"statistics", ZBText::getStatistics, false},
    {"no statistics", ZBText::getStatisticsNone, false},
};

// Hangul syllables are encoded as three bytes led by 0xEA to 0xED.
bool hasHangul(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xEA && c <= 0xED) return true;
    return false;
}

bool isAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

std::string textIn(int language, std::string (*get)()) {
    ZBText::setLanguageType(language);
    std::string text = get();
    ZBText::setLanguageType(0);
    return text;
}

using TextsTest = zbtest::SceneTest;

TEST_F(TextsTest, OneLanguageSwitchChoosesEveryTextKoreanOnlyForItsCode) {
    struct Language {
        const char* name;
        bool set;
        int code;
        bool korean;
    };
    const Language languages[] = {{"never set", false, 0, false},
                                  {"Korean", true, ZBText::kLanguageKorean, true},
                                  {"Russian", true, 7, false},
                                  {"English", true, 0, false},
                                  {"another language", true, 1, false}};
    for (const Getter& getter : kGetters) {
        SCOPED_TRACE(getter.name);
        const std::string english = textIn(0, getter.get);
        const std::string korean = textIn(ZBText::kLanguageKorean, getter.get);
        EXPECT_FALSE(english.empty());
        EXPECT_TRUE(isAscii(english)) << english;
        EXPECT_EQ(hasHangul(korean), !getter.sameInBoth) << korean;
        EXPECT_EQ(english == korean, getter.sameInBoth);
        for (const Language& language : languages) {
            ZBText::setLanguageType(0);
            if (language.set) ZBText::setLanguageType(language.code);
            EXPECT_EQ(getter.get(), language.korean ? korean : english) << language.name;
        }
    }
}

// The rules window is the one place the player learns the rules: what it
// says must be what the game does.
TEST_F(TextsTest, TheRulesShownAreTheRulesPlayed) {
    for (int language : {0, ZBText::kLanguageKorean}) {
        SCOPED_TRACE(language);
        ZBText::setLanguageType(language);
        // Six rules in order, an empty line between two.
        const std::string rules = ZBText::getGameRuleText();
        std::vector<std::string> parts;
        for (size_t from = 0;;) {
            const size_t gap = rules.find("\n\n", from);
            parts.push_back(rules.substr(from, gap - from));
            if (gap == std::string::npos) break;
            from = gap + 2;
        }
        const std::vector<std::string> each = {ZBText::getGameRule1(), ZBText::getGameRule2(),
                                               ZBText::getGameRule3(), ZBText::getGameRule4(),
                                               ZBText::getGameRule5(), ZBText::getGameRule6()};
        EXPECT_EQ(parts, each);

        // The ace's penalty is the one the table charges; the deck is the
        // deck without its two jokers.
        EXPECT_NE(ZBText::getGameRule3().find(std::to_string(kAcePenalty)), std::string::npos);
        EXPECT_NE(ZBText::getGameRule6().find(std::to_string(ZBCard::kDeckSize - 2)),
                  std::string::npos);

        // The rank order, highest first, is the order the cards compare in.
        const auto cardNamed = [](const std::string& name) {
            if (name == "joker") return static_cast<int>(kCardJokerRed);
            const std::string faces[] = {"J", "Q", "K", "A"};
            for (int face = 0; face < 4; ++face)
                if (name == faces[face]) return kCardSpades2 + 9 + face;
            for (int number = 2; number <= 10; ++number)
                if (name == std::to_string(number)) return kCardSpades2 + number - 2;
            return -1;
        };
        std::istringstream order(ZBText::getGameRule2());
        std::vector<int> ranks;
        for (std::string word; order >> word;) {
            if (word == ">") continue;
            ASSERT_GE(cardNamed(word), 0) << word;
            ranks.push_back(ZBCard::getCardNum(cardNamed(word)));
        }
        ASSERT_EQ(ranks.size(), 14u);
        for (size_t i = 1; i < ranks.size(); ++i) EXPECT_LT(ranks[i], ranks[i - 1]) << i;
    }
}

TEST_F(TextsTest, EveryPictureLoadsAndEveryCardShowsItsOwnFace) {
    std::set<std::string> files;
    for (int id = 0; id < kImageCount; ++id) {
        const auto image = static_cast<ImageResourceID>(id);
        const std::string file = ZBResource::IMAGE(image);
        SCOPED_TRACE(file);
        EXPECT_TRUE(files.insert(file).second) << "two pictures share a file";
        EXPECT_NE(ZBResource::createSprite(image), nullptr);
    }
    EXPECT_STREQ(ZBResource::IMAGE(kImageBackground), "background.jpg");
    EXPECT_STREQ(ZBResource::IMAGE(kImageButtonY), "button_y.png");
    EXPECT_STREQ(ZBResource::IMAGE(static_cast<ImageResourceID>(kImageCount)), "");
    EXPECT_STREQ(ZBResource::IMAGE(static_cast<ImageResourceID>(-1)), "");

    // A face names its suit and its rank; the jokers and the back are their
    // own pictures, and the picture table holds the same files.
    const char* const suits = "cdhs";
    const char* const ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"};
    EXPECT_EQ(ZBCard::getCardFileName(kCardJokerBlack), "card_simple_jk_b.png");
    EXPECT_EQ(ZBCard::getCardFileName(kCardJokerRed), "card_simple_jk_r.png");
    EXPECT_EQ(ZBCard::getCardFileName(kCardBack), "card_back.png");
    EXPECT_EQ(ZBCard::getCardFileName(kCardBack), ZBResource::IMAGE(kImageCardBack));
    for (int type = kCardJokerBlack; type <= kCardSpadesAce; ++type) {
        EXPECT_EQ(ZBCard::getCardFileName(static_cast<ZBCardType>(type)),
                  ZBResource::IMAGE(static_cast<ImageResourceID>(kImageCardFirst + type)));
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int step = 0; step < 13; ++step) {
            const auto type = static_cast<ZBCardType>(kCardClubs2 + 13 * suit + step);
            EXPECT_EQ(ZBCard::getCardFileName(type),
                      std::string("card_simple_") + suits[suit] + "_" + ranks[step] + ".png");
            EXPECT_EQ(ZBCard::getCardNum(type), step + 1);
        }
    }
    EXPECT_EQ(ZBCard::getCardNum(kCardJokerBlack), 0);
    EXPECT_EQ(ZBCard::getCardNum(kCardJokerRed), 0);
}

}  // namespace
