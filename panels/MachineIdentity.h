#pragma once

#include <filesystem>
#include <string>

// The identity of this computer for crash reports, from its first fixed disk as Linux shows
// it to any user in sysfs. Only the salted digest is meant to leave the program.
namespace MachineIdentity {

// Serial, model and firmware revision of the first non-removable disk as "%s-%s-%s"
// (each without trailing blanks), or `UnknownDisk` when no disk can be read or all three
// are empty. `sysRoot` is the sysfs mount ("/sys"), a fake tree in tests.
inline constexpr const char* UnknownDisk = "00000000-00000000-00000000";
std::string GetDiskIdentity(const std::filesystem::path& sysRoot = "/sys");

// The digest of the program's salt followed by the disk identity: 32 lowercase
// hexadecimal characters.
std::string GetMachineId(const std::filesystem::path& sysRoot = "/sys");

} // namespace MachineIdentity
