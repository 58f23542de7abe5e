/*
 * Tests how BassSndManager reads a sound catalogue and picks samples from it. Each test writes
 * tones and a catalogue into the fixture's folder, then loads them with Init followed by
 * LoadSndResource. Results are read through FindSound, which yields three lists per id and type,
 * or through the channel PlaySound returns. The parameterised SoundPickTest builds a catalogue
 * from a digit string and checks which list each gender lands on. EnableSound pauses and resumes
 * the shared output, which must also silence a separately built CGameSnd.
 */
#include "panels/BassSndManager.h"
#include "panels/CGameSnd.h"
#include "tests/sound/SoundFixture.h"

#include <fstream>
#include <set>

namespace {

using sound_testing::SoundFolderTest;

class SoundCatalogueTest : public SoundFolderTest {
protected:
    // Loads the catalogue of `items` into the test's own manager.
    void Load(const std::string& items)
    {
        manager.Init(Catalogue(items));
        manager.LoadSndResource();
    }

    // Returns the length of each list FindSound gives for `id` and the type flag, in list order,
    // so all three can be compared at once.
    std::vector<std::size_t> Sizes(const std::string& id, bool typeFlag) const
    {
        std::vector<std::size_t> sizes;
        for (const auto& list : manager.FindSound(id, typeFlag))
            sizes.push_back(list.size());
        return sizes;
    }

    BassSndManager manager;
};

using Sizes3 = std::vector<std::size_t>;

TEST_F(SoundCatalogueTest, ReadsGendersAndTypesUntilAnItemWithoutId)
{
    for (const char* name : {"a0.wav", "a1.wav", "a2.wav", "a7.wav", "b.wav", "b3.wav", "x.wav", "late.wav"})
        Tone(name);
    Tone("声音/叫分.wav");
    Load(R"(<item id="a"><snd file="a0.wav"/><snd gender="1" file="a1.wav"/><snd gender="2" file="a2.wav"/>)"
         R"(<snd gender="7" file="a7.wav"/><snd file="声音/叫分.wav"/></item>)"
         R"(<item id="b"><snd type="1" file="b.wav"/><snd type="3" file="b3.wav"/><snd file="missing.wav"/>)"
         R"(<snd gender="1"/></item>)"
         R"(<item><snd file="x.wav"/></item>)"
         R"(<item id="late"><snd file="late.wav"/></item>)");

    // a0.wav, a7.wav and the UTF-8 file make the three of list 0; a1.wav and a2.wav make one each
    // in lists 1 and 2.
    EXPECT_EQ(Sizes("a", false), (Sizes3{3, 1, 1})) << "gender 7 joins list 0; the UTF-8 name is found";
    EXPECT_EQ(Sizes("a", true), (Sizes3{0, 0, 0}));
    EXPECT_EQ(Sizes("b", false), (Sizes3{0, 0, 0})) << "a missing file and a snd without file add nothing";
    // Only b.wav, of type 1 and without a gender, lands in the typed lists, in list 0.
    EXPECT_EQ(Sizes("b", true), (Sizes3{1, 0, 0})) << "type 3 is kept nowhere";
    EXPECT_EQ(Sizes("late", false), (Sizes3{0, 0, 0})) << "the item without id ended the reading";
}

TEST_F(SoundCatalogueTest, ACatalogueThatDoesNotParseOrIsMissingPlaysNothing)
{
    Tone("a.wav");
    // The closing item tag lacks its final bracket, so this catalogue does not parse.
    manager.Init(Catalogue(R"(<item id="a"><snd file="a.wav"/></item)"));
    manager.LoadSndResource();
    EXPECT_EQ(manager.PlaySound("a", 0, false), 0u);

    // A file that was never written takes the missing-catalogue path.
    manager.Init((Folder() / "none.xml").string());
    manager.LoadSndResource();
    EXPECT_EQ(manager.PlaySound("a", 0, false), 0u);
}

// A catalogue that gives nothing says so on the log, naming the file, as every other XML
// file of the game does: one that does not parse, one cut inside its declaration, one
// without its "sndresource" element.
TEST_F(SoundCatalogueTest, ACatalogueThatGivesNothingIsLoggedByName)
{
    // Each case pairs a catalogue text with a fragment the log must contain: a parser message or
    // one of the program's own reasons.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"(<sndresource><item id="a"></sndresource)", "Error reading end tag."},
        {R"(<?xml vers)", "it holds no element"},
        {R"(<sounds><item id="a"/></sounds>)", "it has no \"sndresource\" element"},
    };
    const std::string path = (Folder() / "snd.xml").string();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        // Truncating rewrites the same path in every round, so the logged name is always `path`.
        std::ofstream(path, std::ios::trunc) << each.text;
        manager.Init(path);
        testing::internal::CaptureStderr();
        manager.LoadSndResource();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("XML error in " + path + ": "), std::string::npos) << log;
        EXPECT_NE(log.find(each.reason), std::string::npos) << log;
        // A log line ending right after the path's colon would mean the reason came out empty.
        EXPECT_EQ(log.find(path + ": \n"), std::string::npos) << "an empty reason: " << log;
    }
}

// One pick scenario for SoundPickTest; each digit of `lists` must be 0 to 9, since subtracting '0'
// turns it into a count.
struct PickCase {
    const char* lists;   // samples per list, e.g. "021": none in 0, two in 1, one in 2
    int gender;          // the requested gender
    int expectedList;    // -1: nothing plays
};

class SoundPickTest : public SoundCatalogueTest, public testing::WithParamInterface<PickCase> {};

TEST_P(SoundPickTest, PicksAtRandomWithinTheRightListOnly)
{
    const PickCase& pick = GetParam();
    std::string snds;
    for (int list = 0; list < 3; ++list) {
        // For "021", list 1 gets g1_0.wav and g1_1.wav and list 2 gets g2_0.wav, each tagged with
        // its list number as gender.
        for (int n = 0; n < pick.lists[list] - '0'; ++n) {
            const std::string name = "g" + std::to_string(list) + "_" + std::to_string(n) + ".wav";
            Tone(name, 500);
            snds += "<snd gender=\"" + std::to_string(list) + "\" file=\"" + name + "\"/>";
        }
    }
    Load("<item id=\"voice\">" + snds + "</item>");

    // The expected handles come from the manager's own lists after loading, so the picks are
    // compared against what it actually holds.
    const auto lists = manager.FindSound("voice", false);
    std::set<SdlAudio::SampleHandle> picked;
    // Sixty random picks from a two-sample list miss one sample with a probability of only 2 ×
    // 0.5^60; the picked set must equal the expected list exactly.
    for (int play = 0; play < 60; ++play) {
        const SdlAudio::ChannelHandle channel = manager.PlaySound("voice", pick.gender, false);
        if (pick.expectedList < 0) {
            ASSERT_EQ(channel, 0u);
            continue;
        }
        ASSERT_NE(channel, 0u);
        picked.insert(SdlAudio::Instance().SampleOnChannel(channel));
    }
    if (pick.expectedList >= 0) {
        const auto& expected = lists[static_cast<std::size_t>(pick.expectedList)];
        EXPECT_EQ(picked, std::set<SdlAudio::SampleHandle>(expected.begin(), expected.end()));
    }
    EXPECT_EQ(manager.PlaySound("voice", pick.gender, true), 0u) << "the other type holds nothing";
}

// With all lists filled, genders 0, 1 and 2 use their own list and gender 9 falls to list 2. With
// only list 2 filled, genders 0 and 1 both reach it, as gender 0 does with lists 1 and 2 filled.
// Gender 0 with only list 1, and gender 1 with only list 0, play nothing.
INSTANTIATE_TEST_SUITE_P(Genders, SoundPickTest,
                         testing::Values(PickCase{"222", 0, 0}, PickCase{"222", 1, 1}, PickCase{"222", 2, 2},
                                         PickCase{"222", 9, 2}, PickCase{"002", 0, 2}, PickCase{"002", 1, 2},
                                         PickCase{"022", 0, 2}, PickCase{"020", 0, -1}, PickCase{"020", 1, 1},
                                         PickCase{"200", 1, -1}, PickCase{"000", 0, -1}));

TEST_F(SoundCatalogueTest, DisablingPausesAllOutputTheFrameSoundIncluded)
{
    Tone("a.wav", 2000);
    Load(R"(<item id="a"><snd file="a.wav"/></item>)");
    CGameSnd frame;
    frame.Init();
    const CGameSnd::SampleHandle sample = frame.LoadSample((Folder() / "a.wav").string());
    // A channel from the manager's own sample is playing before the switch.
    const SdlAudio::ChannelHandle playing = manager.PlaySound("a", 0, false);
    ASSERT_NE(playing, 0u);

    // Disabling through the manager must reach the shared SdlAudio output, so the separately built
    // CGameSnd is refused too.
    manager.EnableSound(false);
    EXPECT_FALSE(manager.IsSoundEnabled());
    EXPECT_TRUE(SdlAudio::Instance().IsPaused());
    EXPECT_EQ(manager.PlaySound("a", 0, false), 0u);
    EXPECT_EQ(frame.PlaySample(sample), 0u);

    manager.EnableSound(true);
    EXPECT_FALSE(SdlAudio::Instance().IsPaused());
    EXPECT_NE(manager.PlaySound("a", 0, false), 0u);
    EXPECT_NE(frame.PlaySample(sample), 0u);
}

} // namespace
