#include "panels/CGameSnd.h"
#include "panels/SdlAudio.h"
#include "panels/SoundFile.h"
#include "tests/sound/SoundFixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

using sound_testing::SoundFolderTest;

class GameSndTest : public SoundFolderTest {};

TEST_F(GameSndTest, LoadsFilesWhateverTheCaseOfTheirPathAndRefusesWhatDoesNotDecode)
{
    Tone("Sound/GAME_warn.wav");
    const std::filesystem::path garbage = Folder() / "garbage.wav";
    std::ofstream(garbage) << "RIFF but nothing of a wave";
    CGameSnd sound;
    ASSERT_TRUE(sound.Init());
    ASSERT_FALSE(sound.IsNoSound());

    const CGameSnd::SampleHandle sample = sound.LoadSample((Folder() / "sound/game_WARN.wav").string());
    EXPECT_GT(sample, CGameSnd::NoSoundSample);
    EXPECT_NE(sound.PlaySample(sample), 0u);
    EXPECT_EQ(sound.LoadSample((Folder() / "Sound/missing.wav").string()), 0u);
    EXPECT_EQ(sound.LoadSample(garbage.string()), 0u);
    EXPECT_EQ(sound.LoadSample(nullptr, 0), 0u);
}

// A name in the sound folder may lead anywhere: a pipe would hang the start and a device
// or a huge file would fill the memory.
TEST_F(GameSndTest, OnlyRegularFilesUpToTheLimitAreRead)
{
    Tone("a.wav");
    const std::filesystem::path pipe = Folder() / "pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path device = Folder() / "zero.wav";
    std::filesystem::create_symlink("/dev/zero", device);
    const std::filesystem::path huge = Folder() / "huge.wav";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, SoundFile::SizeLimit + 1);

    EXPECT_FALSE(SoundFile::Read((Folder() / "a.wav").string()).empty());
    for (const std::filesystem::path& refused : {pipe, device, huge})
        EXPECT_TRUE(SoundFile::Read(refused.string()).empty()) << refused;
}

TEST_F(GameSndTest, WithoutADeviceLoadsNothingAndPlaysNothing)
{
    Tone("a.wav");
    ASSERT_FALSE(SdlAudio::Instance().Open(SdlAudio::NoSoundDevice, CGameSnd::DefaultSampleRate));
    CGameSnd sound;
    EXPECT_TRUE(sound.Init());
    EXPECT_TRUE(sound.IsNoSound());
    const CGameSnd::SampleHandle sample = sound.LoadSample((Folder() / "a.wav").string());
    EXPECT_EQ(sample, CGameSnd::NoSoundSample);
    EXPECT_EQ(sound.PlaySample(sample), 0u);
}

// A machine without a sound card: the search through ALSA's devices fails step by step,
// and the output says so in one line of its own, nothing of ALSA's.
TEST_F(GameSndTest, WithoutASoundCardTheOutputSaysSoInOneLine)
{
    SdlAudio::Instance().Close();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    const bool realDevice = SdlAudio::Instance().Open(SdlAudio::DefaultDevice, CGameSnd::DefaultSampleRate);
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio::Instance().Close();
    if (realDevice)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(said, "No sound device: the game plays without sound\n");
}

TEST_F(GameSndTest, EveryPlayTakesANewChannelUntilTheFifthRestartsTheOldest)
{
    Tone("long.wav", 3000);
    CGameSnd sound;
    sound.Init();
    const CGameSnd::SampleHandle sample = sound.LoadSample((Folder() / "long.wav").string());
    std::vector<CGameSnd::ChannelHandle> channels;
    for (int play = 0; play < CGameSnd::MaxPlaybacks + 1; ++play)
        channels.push_back(sound.PlaySample(sample));

    const std::set<CGameSnd::ChannelHandle> distinct(channels.begin(), channels.end() - 1);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(CGameSnd::MaxPlaybacks));
    EXPECT_FALSE(distinct.contains(0u));
    EXPECT_EQ(channels.back(), channels.front());
    for (CGameSnd::ChannelHandle channel : distinct)
        EXPECT_EQ(SdlAudio::Instance().SampleOnChannel(channel), sample);
}

TEST_F(GameSndTest, ReleaseFreesEverySampleOfTheProcess)
{
    Tone("a.wav");
    CGameSnd sound;
    sound.Init();
    const CGameSnd::SampleHandle own = sound.LoadSample((Folder() / "a.wav").string());
    const std::vector<char> bytes = SoundFile::Read((Folder() / "a.wav").string());
    const SdlAudio::SampleHandle other = SdlAudio::Instance().LoadSample(bytes.data(), bytes.size(), 3);
    ASSERT_NE(other, 0u);

    sound.Release();
    EXPECT_FALSE(SdlAudio::Instance().IsOpen());
    EXPECT_EQ(sound.PlaySample(own), 0u);
    EXPECT_EQ(SdlAudio::Instance().PlaySample(other), 0u);
    sound.Init();
    EXPECT_EQ(sound.PlaySample(own), 0u) << "a handle of a closed output stays unknown";
}

// The start does not wait for the output: samples load and a pause is asked for while it
// opens; the pause holds once it is open, and a file that does not decode plays nothing.
TEST_F(GameSndTest, SamplesLoadAndAPauseHoldsWhileTheOutputOpensInTheBackground)
{
    Tone("a.wav");
    const std::string garbage = "RIFF but nothing of a wave";
    const std::vector<char> bytes = SoundFile::Read((Folder() / "a.wav").string());
    SdlAudio& audio = SdlAudio::Instance();
    audio.OpenInBackground(SdlAudio::DefaultDevice, CGameSnd::DefaultSampleRate);
    const SdlAudio::SampleHandle sample = audio.LoadSample(bytes.data(), bytes.size(), 2);
    const SdlAudio::SampleHandle broken = audio.LoadSample(garbage.data(), garbage.size(), 2);
    audio.SetPaused(true);

    EXPECT_NE(sample, 0u);
    EXPECT_TRUE(audio.WaitForOpening());
    EXPECT_FALSE(audio.IsOpening());
    EXPECT_EQ(audio.PlaySample(sample), 0u);
    audio.SetPaused(false);
    EXPECT_NE(audio.PlaySample(sample), 0u);
    EXPECT_EQ(audio.PlaySample(broken), 0u);
}

// The program holds the opening back until its first frame is shown; loading goes on
// meanwhile, and whatever needs the output lets the opening go at once.
TEST_F(GameSndTest, AHeldOpeningWaitsForItsReleaseOrForAUseOfTheOutput)
{
    Tone("a.wav");
    const std::vector<char> bytes = SoundFile::Read((Folder() / "a.wav").string());
    SdlAudio& audio = SdlAudio::Instance();
    for (const bool released : {true, false}) {
        audio.HoldOpening();
        audio.OpenInBackground(SdlAudio::DefaultDevice, CGameSnd::DefaultSampleRate);
        EXPECT_TRUE(audio.IsOpening());
        const SdlAudio::SampleHandle sample = audio.LoadSample(bytes.data(), bytes.size(), 1);
        EXPECT_NE(sample, 0u);
        EXPECT_TRUE(audio.IsOpening()) << "held until released or used";
        if (released)
            audio.ReleaseOpening();
        EXPECT_NE(audio.PlaySample(sample), 0u) << released;
        EXPECT_FALSE(audio.IsOpening());
        audio.Close();
    }
}

// The program ends on SIGTERM, SIGINT and SIGHUP itself: opening the output leaves their
// handling as it was.
TEST_F(GameSndTest, OpeningTheOutputLeavesTheTerminationSignalsAlone)
{
    for (const int device : {SdlAudio::DefaultDevice, SdlAudio::NoSoundDevice}) {
        SdlAudio::Instance().Close();
        SdlAudio::Instance().Open(device, CGameSnd::DefaultSampleRate);
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction action {};
            sigaction(signalNumber, nullptr, &action);
            EXPECT_EQ(action.sa_handler, SIG_DFL) << sigabbrev_np(signalNumber) << " device " << device;
        }
    }
    SdlAudio::Instance().Close();
}

} // namespace
