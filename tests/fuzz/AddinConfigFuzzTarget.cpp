// The add-in description reader over any file: reading never fails, and the verdict
// agrees with what was read.

#include "script/ScriptAddinConfig.h"
#include "tests/fuzz/FuzzInputs.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = fuzz_support::ScratchFolder() / "Config.xml";
    fuzz_support::WriteFile(file, std::span(data, size));
    const ScriptAddinConfig config = ScriptAddinConfig::Read(file);
    const std::int64_t now = 1797220800; // 2026-12-14 04:00:00 UTC
    const ScriptAddinConfig::Verdict verdict = config.Judge(now);
    const bool runs = verdict == ScriptAddinConfig::Verdict::Run;
    if (runs != config.Reason(now).empty())
        std::abort();
    if (runs && !(config.start && config.end && *config.start <= now && now <= *config.end))
        std::abort();
    if (!config.readable && verdict != ScriptAddinConfig::Verdict::Unreadable)
        std::abort();
    return 0;
}
