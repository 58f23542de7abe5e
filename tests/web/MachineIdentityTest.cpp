/*
 * Tests CMD5 against known MD5 digests and MachineIdentity's disk-based identity. The digest tests
 * cover reference strings, lengths around a block's padding boundary and byte-by-byte updates. The
 * disk tests write a fake sysfs tree into a temporary folder with WriteDisk, check which disk
 * GetDiskIdentity picks and how its fields are joined, and check that GetMachineId is a stable
 * 32-digit hex value unlike a plain digest of the identity.
 */
#include "panels/CMD5.h"
#include "panels/MachineIdentity.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct DigestCase {
    std::string text;
    std::string digest;
};

// The test suite of RFC 1321.
TEST(CMD5Test, StringDigestsAreTheReferenceOnesInLowercaseHex)
{
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // A C string ends at its NUL.
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const DigestCase& c : cases)
        EXPECT_EQ(GetStringMD5(c.text), c.digest) << c.text;
}

// Lengths about the 56 bytes where the padding and the length still fit the last block.
TEST(CMD5Test, TextsEndingAboutABlocksEndArePaddedIntoOneOrTwoBlocks)
{
    // Strings of 'x': 55 bytes plus the 1-byte pad marker and 8-byte length fill exactly 64, while
    // 56 needs a second block; 119 fits two blocks and 120 needs a third.
    const std::pair<std::size_t, std::string> cases[] = {
        {55, "04364420e25c512fd958a70738aa8f72"},  {56, "668a72d5ba17f08e62dabcafad6db14b"},
        {63, "7dc2ca208106a2f703567bdff99d8981"},  {64, "c1bb4f81d892b2d57947682aeb252456"},
        {65, "1bc932052302d074bdec39795fe00cf6"},  {119, "ab347a5f68c8a443cfcddc633f12c24f"},
        {120, "fb98667f98096de92620b64f46e1c5b5"}, {128, "d69cb61a6ee87200676eb0d4b90edbcb"},
    };
    for (const auto& [length, digest] : cases)
        EXPECT_EQ(GetStringMD5(std::string(length, 'x')), digest) << length;
}

TEST(CMD5Test, PiecesFedOneByOneGiveTheDigestOfTheWhole)
{
    CMD5 md5;
    // Feeding one byte per Update must give the same state as one call.
    for (char piece : std::string("message digest"))
        md5.Update(&piece, 1);
    const CMD5::Digest digest = md5.Final();
    // The first and last bytes of the "message digest" reference value f96b...d0 above.
    EXPECT_EQ(digest[0], 0xF9);
    EXPECT_EQ(digest[15], 0xD0);
}

// A disk of a fake sysfs tree: attribute files under block/<name>, "device/..." below it.
using Attributes = std::map<std::string, std::string>;

// Each attribute key is a path below block/<name>; parent folders are made first, and binary mode
// writes the text byte for byte, newlines included.
void WriteDisk(const fs::path& sysRoot, const std::string& name, const Attributes& attributes)
{
    const fs::path disk = sysRoot / "block" / name;
    for (const auto& [file, text] : attributes) {
        fs::create_directories((disk / file).parent_path());
        std::ofstream(disk / file, std::ios::binary) << text;
    }
}

struct DiskCase {
    const char* what;
    // Disks are written in the order listed.
    std::vector<std::pair<std::string, Attributes>> disks;
    std::string identity;
};

TEST(MachineIdentityTest, DiskIdentityComesFromTheFirstFixedDisk)
{
    const Attributes sata = {{"removable", "0\n"},
                             {"device/serial", "  WD-WCC4N1234567           \n"},
                             {"device/model", "WDC WD10EZEX-08W        \n"},
                             {"device/rev", "01.01A01\n"}};
    // The identity joins serial, model and revision with '-'; trailing blanks and newlines are cut
    // but leading ones kept, and a blank-only field keeps one blank. NVMe takes firmware_rev as
    // the third field, and virtio's serial sits beside its device. sdb wins over sdc though sdc is
    // written first. A disk with all three fields empty gives UnknownDisk even with device/vendor
    // present.
    const DiskCase cases[] = {
        {"serial, model and revision", {{"sda", sata}}, "  WD-WCC4N1234567-WDC WD10EZEX-08W-01.01A01"},
        {"no serial", {{"sda", {{"removable", "0"}, {"device/model", "QEMU HARDDISK   "}, {"device/rev", "2.5+"}}}},
         "-QEMU HARDDISK-2.5+"},
        {"a blank field keeps its first blank", {{"sda", {{"removable", "0"}, {"device/serial", "    \n"}}}}, " --"},
        {"NVMe controller",
         {{"nvme0n1",
           {{"removable", "0\n"}, {"device/serial", "S4EWNX0R123456\n"}, {"device/model", "Samsung SSD 970\n"},
            {"device/firmware_rev", "2B2QEXM7\n"}}}},
         "S4EWNX0R123456-Samsung SSD 970-2B2QEXM7"},
        {"virtio disk with its serial beside the device",
         {{"vda", {{"removable", "0"}, {"serial", "1096633710027449"}, {"device/vendor", "0x1af4"}}}},
         "1096633710027449--"},
        {"removable, deviceless and later disks are passed over",
         {{"loop0", {{"removable", "0"}}},
          {"sda", {{"removable", "1"}, {"device/serial", "USBSTICK"}}},
          {"sdc", {{"removable", "0"}, {"device/serial", "LATER"}}},
          {"sdb", sata}},
         "  WD-WCC4N1234567-WDC WD10EZEX-08W-01.01A01"},
        {"all three empty", {{"sda", {{"removable", "0"}, {"device/model", ""}, {"device/vendor", "ATA"}}}},
         MachineIdentity::UnknownDisk},
        {"no disk", {}, MachineIdentity::UnknownDisk},
    };
    for (const DiskCase& c : cases) {
        // A fresh folder per case keeps one case's disks out of the next.
        testing_support::TempFolder sysRoot;
        for (const auto& [name, attributes] : c.disks)
            WriteDisk(sysRoot.Path(), name, attributes);
        EXPECT_EQ(MachineIdentity::GetDiskIdentity(sysRoot.Path()), c.identity) << c.what;
    }
    // A sysfs root that does not exist also gives UnknownDisk.
    EXPECT_EQ(MachineIdentity::GetDiskIdentity("/nonexistent-sysfs"), MachineIdentity::UnknownDisk);
}

TEST(MachineIdentityTest, MachineIdIsASaltedDigestThatFollowsTheDisk)
{
    testing_support::TempFolder noDisk;
    testing_support::TempFolder disk;
    WriteDisk(disk.Path(), "sda", {{"removable", "0"}, {"device/serial", "ABC123"}});

    const std::string unknown = MachineIdentity::GetMachineId(noDisk.Path());
    const std::string known = MachineIdentity::GetMachineId(disk.Path());
    // The result is 32 lowercase hex digits even with no disk found.
    EXPECT_TRUE(std::regex_match(unknown, std::regex("[0-9a-f]{32}"))) << unknown;
    EXPECT_NE(unknown, GetStringMD5(MachineIdentity::UnknownDisk));
    EXPECT_NE(known, unknown);
    // "ABC123--" is this disk's identity by the joining rule above, so the id is not its plain
    // digest.
    EXPECT_NE(known, GetStringMD5("ABC123--"));
    // The same tree gives the same id on each call.
    EXPECT_EQ(known, MachineIdentity::GetMachineId(disk.Path()));
}

} // namespace
