/*
 * Compares the game's texts and picture names with tables written out here. The text test sets a
 * language code and then calls the getters through pointers, so each string is fetched under that
 * language. The picture test checks the ends of the picture table, looks for a file behind each
 * id, and then works out the name and number of each card from its place in the card enum.
 * Changing a wording, a picture name or the order of the cards therefore means changing this file
 * too.
 */
#include <string>

#include "SceneTest.h"
#include "scenes/ZBCard.h"
#include "scenes/ZBResource.h"
#include "scenes/ZBText.h"

namespace {

// Holds the getter and not its result, because the answer depends on the language at the time of
// the call.
struct Text {
    std::string (*get)();
    const char* english;
    const char* korean;
};

// Compared character for character, spaces and punctuation included. The title and the order of
// the ranks read the same in both languages, so those rows cannot tell the languages apart.
const Text kTexts[] = {
    {ZBText::getTitle, "Zanbeck", "Zanbeck"},
    {ZBText::getSingleGame, "Single Game", "싱글 게임"},
    {ZBText::getBluetoothGame, "Bluetooth Game", "블루투스 게임"},
    {ZBText::getGameRules, "Game Rules", "게임 방법"},
    {ZBText::getGameRule1, "You can see the other player's card, but you can't see your own.",
     "자신의 카드는 볼수 없고 상대방 카드만 본 후에 승부를 합니다."},
    {ZBText::getGameRule2, "A > K > Q > J > 10 > 9 > 8 > 7 > 6 > 5 > 4 > 3 > 2 > joker",
     "A > K > Q > J > 10 > 9 > 8 > 7 > 6 > 5 > 4 > 3 > 2 > joker"},
    {ZBText::getGameRule3,
     "When you have an Ace card, If you fold, you must pay the 10 chips to the other player.",
     "A카드를 들고 있을때 승부를 포기하면 패널티로 상대방에게 칩 10개를 지불합니다."},
    {ZBText::getGameRule4, "When you have an joker card, If you fold, you will win the match.",
     "joker 카드를 들고 있을때 승부를 포기하면 그 승부에서 승리합니다."},
    {ZBText::getGameRule5, "if you get all chips of the other player, You will win the game ",
     "상대방이 칩을 모두 잃으면 게임에서 승리합니다."},
    {ZBText::getGameRule6, "The standard 52-card and two joker cards are used.",
     "52개의 기본카드와 joker 카드 두장을 사용합니다."},
    {ZBText::getClose, "Close", "닫기"},
    {ZBText::getBet, "Bet", "베팅"},
    {ZBText::getFold, "Fold", "폴드"},
    {ZBText::getDisconnect, "Disconnectd", "연결 끊김"},
    {ZBText::getWin, "WIN", "승리"},
    {ZBText::getLose, "LOSE", "패배"},
    {ZBText::getNewCards, "New cards", "새 카드"},
};

using TextsTest = zbtest::SceneTest;

TEST_F(TextsTest, KoreanOnlyForCode8AndEnglishOtherwise) {
    struct Language {
        bool set;
        int code;
        bool korean;
    };
    // 7 is next to the Korean code and must still give English, so a test such as "7 or more" in
    // the code would fail here.
    const Language languages[] = {
        {false, 0, false}, {true, 8, true}, {true, 7, false}, {true, 0, false}, {true, 1, false}};
    for (const Language& language : languages) {
        // Back to English before each row, so that the Korean of code 8 cannot carry over into the
        // row for code 7.
        ZBText::setLanguageType(0);
        if (language.set) ZBText::setLanguageType(language.code);
        for (const Text& text : kTexts) {
            EXPECT_EQ(text.get(), language.korean ? text.korean : text.english)
                << "language " << language.code << ", English text \"" << text.english << "\"";
        }
    }
}

TEST_F(TextsTest, PictureTableMatchesTheFilesAndTheCards) {
    EXPECT_STREQ(ZBResource::IMAGE(kImageBackground), "background.jpg");
    EXPECT_STREQ(ZBResource::IMAGE(kImageCardBack), "card_back.png");
    EXPECT_STREQ(ZBResource::IMAGE(kImageCardFirst), "card_simple_jk_b.png");
    EXPECT_STREQ(ZBResource::IMAGE(kImageCardLast), "card_simple_s_a.png");
    EXPECT_STREQ(ZBResource::IMAGE(kImageButtonY), "button_y.png");
    // The count is one past the last picture, so this checks the upper bound of the lookup.
    EXPECT_STREQ(ZBResource::IMAGE(static_cast<ImageResourceID>(kImageCount)), "");
    // The ids must run from 0 without gaps, and a picture added to the enum needs its file as
    // well.
    for (int id = 0; id < kImageCount; ++id) {
        const auto image = static_cast<ImageResourceID>(id);
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(ZBResource::IMAGE(image)))
            << ZBResource::IMAGE(image);
    }
    EXPECT_NE(ZBResource::createSprite(kImageCoin), nullptr);

    const char* const suits = "cdhs";
    const char* const ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"};
    EXPECT_EQ(ZBCard::getCardFileName(kCardJokerBlack), "card_simple_jk_b.png");
    EXPECT_EQ(ZBCard::getCardFileName(kCardJokerRed), "card_simple_jk_r.png");
    EXPECT_EQ(ZBCard::getCardFileName(kCardBack), "card_back.png");
    for (int suit = 0; suit < 4; ++suit) {
        for (int step = 0; step < 13; ++step) {
            // Relies on the enum holding clubs, diamonds, hearts and spades in that order, 13
            // cards each from the two to the ace. Suit 2 and step 12 give kCardClubs2 + 38, the
            // ace of hearts: card_simple_h_a.png, number 13.
            const auto type = static_cast<ZBCardType>(kCardClubs2 + 13 * suit + step);
            EXPECT_EQ(ZBCard::getCardFileName(type),
                      std::string("card_simple_") + suits[suit] + "_" + ranks[step] + ".png");
            EXPECT_EQ(ZBCard::getCardNum(type), step + 1);
        }
    }
    // The jokers are 0, below the two with its 1, which is how they come last in the order of the
    // ranks.
    EXPECT_EQ(ZBCard::getCardNum(kCardJokerBlack), 0);
    EXPECT_EQ(ZBCard::getCardNum(kCardJokerRed), 0);
}

}  // namespace
