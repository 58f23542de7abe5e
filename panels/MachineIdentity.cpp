#include "panels/MachineIdentity.h"

#include "panels/CMD5.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace MachineIdentity {
namespace {

// Keeps the digest from being matched against digests of bare disk identities made elsewhere.
constexpr std::string_view kSalt = "Mardle~crash#key:20!";
static_assert(kSalt.size() == 20);

// Attribute files are a line of text; a longer file is not one of them.
constexpr std::streamsize kMaxAttributeBytes = 256;

// The first line of a sysfs attribute without its trailing blanks; the first character is
// kept even when it is a blank, as the drive's padded fields were read.
std::string ReadAttribute(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::string text(kMaxAttributeBytes, '\0');
    in.read(text.data(), kMaxAttributeBytes);
    text.resize(static_cast<std::size_t>(in.gcount()));
    text.resize(std::min(text.find_first_of(std::string_view("\n\0", 2)), text.size()));
    const std::size_t last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? std::min<std::size_t>(text.size(), 1) : last + 1);
    return text;
}

// Disks in name order whose "removable" attribute says 0 and that have a device behind
// them (loop, RAM and mapper devices have none).
std::vector<fs::path> FixedDisks(const fs::path& sysRoot)
{
    std::vector<fs::path> disks;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(sysRoot / "block", error)) {
        const fs::path disk = entry.path();
        if (ReadAttribute(disk / "removable") == "0" && fs::is_directory(disk / "device", error))
            disks.push_back(disk);
    }
    std::sort(disks.begin(), disks.end());
    return disks;
}

} // namespace

std::string GetDiskIdentity(const fs::path& sysRoot)
{
    const std::vector<fs::path> disks = FixedDisks(sysRoot);
    if (disks.empty())
        return UnknownDisk;
    // SCSI and ATA disks call the firmware "rev", NVMe controllers "firmware_rev"; virtio
    // disks keep their serial beside the device.
    const fs::path device = disks.front() / "device";
    std::string serial = ReadAttribute(device / "serial");
    if (serial.empty())
        serial = ReadAttribute(disks.front() / "serial");
    const std::string model = ReadAttribute(device / "model");
    std::string firmware = ReadAttribute(device / "rev");
    if (firmware.empty())
        firmware = ReadAttribute(device / "firmware_rev");
    if (serial.empty() && model.empty() && firmware.empty())
        return UnknownDisk;
    return serial + '-' + model + '-' + firmware;
}

std::string GetMachineId(const fs::path& sysRoot)
{
    return GetStringMD5(std::string(kSalt) + GetDiskIdentity(sysRoot));
}

} // namespace MachineIdentity
