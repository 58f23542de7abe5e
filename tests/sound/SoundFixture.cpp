/*
 * Writes the tones and catalogues the sound fixture hands to its tests, and closes the shared
 * output when a test ends. Tone and Catalogue both write under the fixture's temporary folder.
 * Tone first creates any subfolder named in `name`, then WriteTone fills the file.
 */
#include "tests/sound/SoundFixture.h"

#include "panels/SdlAudio.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace sound_testing {

namespace {

constexpr std::uint32_t Rate = 22050;

// Writes the low `bytes` bytes of `value` least significant first, the byte order a WAV header
// uses; 0x12345678 with 2 bytes gives 0x78, then 0x56.
void Put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

void WriteTone(const std::filesystem::path& file, int milliseconds, int hertz)
{
    // At 22050 Hz, 200 ms gives 22050 * 200 / 1000 = 4410 frames; the product is formed before the
    // division, in 32-bit arithmetic.
    const std::uint32_t frames = Rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts the 36 header bytes after this field plus two bytes for each 16-bit
    // mono frame.
    Put(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, Rate, 4);
    // Byte rate and block align for one channel of two-byte samples.
    Put(out, Rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * hertz * i / Rate;
        // An amplitude of 8000 stays well inside the 16-bit range; the signed sample is
        // reinterpreted as unsigned so Put can shift it.
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(phase))), 2);
    }
}

SoundFolderTest::~SoundFolderTest()
{
    // Unpausing before closing means a test that paused the shared output does not leave it paused
    // for the next.
    SdlAudio::Instance().SetPaused(false);
    SdlAudio::Instance().Close();
}

std::filesystem::path SoundFolderTest::Tone(const std::string& name, int milliseconds, int hertz)
{
    const std::filesystem::path file = Folder() / name;
    std::filesystem::create_directories(file.parent_path());
    WriteTone(file, milliseconds, hertz);
    return file;
}

std::string SoundFolderTest::Catalogue(const std::string& items)
{
    const std::filesystem::path file = Folder() / "snd.xml";
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sndresource>\n" << items << "</sndresource>\n";
    return file.string();
}

} // namespace sound_testing
