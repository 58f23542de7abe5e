/*
 * Checks the sounds in the staged game folder. One test opens the output and decodes every file of
 * GameSoundFiles and every file a "file" attribute of snd.xml names. The other builds the ids the
 * catalogue must hold, then checks that each has samples in gender lists 1 and 2 and plays with
 * gender 0.
 */
#include "game/GameSoundFiles.h"
#include "panels/BassSndManager.h"
#include "panels/SoundFile.h"
#include "tests/support/StagedTree.h"
#include "view/FormatNumber.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The staged game folder holds every sound the code plays by name or the catalogue names,
// and every one of them decodes.
class StagedSoundsTest : public testing::Test {
protected:
    // Closes the shared output so the next test starts from a closed one.
    ~StagedSoundsTest() override { SdlAudio::Instance().Close(); }

    static bool Decodes(const std::filesystem::path& file)
    {
        const std::vector<char> data = SoundFile::Read(file.string());
        // A file counts as decoding when LoadSample returns a nonzero handle.
        return SdlAudio::Instance().LoadSample(data.data(), data.size(), 1) != 0;
    }

    static std::string Text(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::StagedTree tree;
};

TEST_F(StagedSoundsTest, TheTablesEffectsAndEveryCatalogueSampleDecode)
{
    ASSERT_TRUE(SdlAudio::Instance().Open(SdlAudio::DefaultDevice, 44100));
    for (const char* file : GameSoundFiles)
        EXPECT_TRUE(Decodes(tree.GameFolder() / "Sound" / file)) << file;

    const std::string catalogue = Text(tree.GameFolder() / "snd.xml");
    // Captures each file attribute's value up to its closing quote; the path is taken relative to
    // the game folder.
    const std::regex sample("file=\"([^\"]+)\"");
    int samples = 0;
    for (auto match = std::sregex_iterator(catalogue.begin(), catalogue.end(), sample); match != std::sregex_iterator();
         ++match, ++samples)
        EXPECT_TRUE(Decodes(tree.GameFolder() / (*match)[1].str())) << (*match)[1];
    // Guards against a pattern that matches nothing, which would let the loop pass with no checks.
    EXPECT_GT(samples, 0);
}

TEST_F(StagedSoundsTest, TheCatalogueSpeaksEveryBidThePassEveryCardTractorAndPhraseInBothGenders)
{
    std::vector<std::string> ids = {"m_120", "m_110", "m_100", "m_90", "m_80", "m_0", "tractor"};
    std::vector<int> cards = {0x5E, 0x5F};
    // Each card ORs a colour with a value, so 0x30 and 7 give 0x37. The 2 listed cards plus 4 × 13
    // make 54, each yielding an m_ and an m2_ id formatted by FormatNumber in base 16.
    for (int colour = 0x10; colour <= 0x40; colour += 0x10) {
        for (int value = 1; value <= 13; ++value)
            cards.push_back(colour | value);
    }
    for (int card : cards) {
        ids.push_back("m_" + FormatNumber(card, 16, true));
        ids.push_back("m2_" + FormatNumber(card, 16, true));
    }
    const std::string phrases = Text(tree.GameFolder() / "sndstring.xml");
    const std::regex phrase("<String>");
    // Counts the <String> openings in sndstring.xml; the phrases are expected under the ids "1" up
    // to that count.
    const auto phraseCount = std::distance(std::sregex_iterator(phrases.begin(), phrases.end(), phrase), {});
    ASSERT_GT(phraseCount, 0);
    for (int n = 1; n <= phraseCount; ++n)
        ids.push_back(std::to_string(n));

    BassSndManager manager;
    manager.Init((tree.GameFolder() / "snd.xml").string());
    manager.LoadSndResource();
    for (const std::string& id : ids) {
        const BassSndManager::GenderLists lists = manager.FindSound(id, false);
        // Both gendered lists must be filled, and PlaySound with gender 0 must still return a
        // channel.
        EXPECT_FALSE(lists[1].empty() || lists[2].empty()) << id;
        EXPECT_NE(manager.PlaySound(id, 0, false), 0u) << id;
    }
}

} // namespace
