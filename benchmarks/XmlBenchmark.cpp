// The XML depth count beside the parse it guards: over every XML file of the staged tree
// (the files the start reads), and over a file at the size limit.
#include "core/XmlDocumentFile.h"
#include "platform/XmlFile.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::XmlFile;

// Reads every .xml file under the staged tree in binary, so the bytes are exactly those on disk;
// called before the timed loop, so reading is not measured.
std::vector<std::string> StagedXmlFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MARDLE_STAGE_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            files.push_back(bytes.str());
        }
    }
    return files;
}

// A layout-like file just under the size limit: nested elements with attributes and text.
std::string LargestFile()
{
    const std::string item = "<item id=\"card_17\" x=\"120\" y='48' text=\"&lt;出牌&gt;\">提示 hint</item>\n";
    std::string text = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<layout><group name=\"table\">\n";
    // Stops while 32 bytes remain, more than the closing tags add, so the result stays under
    // `XmlFile::SizeLimit`.
    while (text.size() + item.size() + 32 < XmlFile::SizeLimit)
        text += item;
    return text + "</group></layout>\n";
}

// Total bytes of all files, used to report throughput.
std::int64_t Bytes(const std::vector<std::string>& files)
{
    std::int64_t total = 0;
    for (const std::string& file : files)
        total += static_cast<std::int64_t>(file.size());
    return total;
}

// Each round counts the depth of every file once; bytes per second are reported over the same
// bytes.
void Count(benchmark::State& state, const std::vector<std::string>& files)
{
    for (auto _ : state) {
        for (const std::string& file : files)
            benchmark::DoNotOptimize(XmlFile::NestingDepth(file, XmlFile::Encoding::Legacy));
    }
    state.SetBytesProcessed(state.iterations() * Bytes(files));
}

void Parse(benchmark::State& state, const std::vector<std::string>& files)
{
    for (auto _ : state) {
        for (const std::string& file : files) {
            // A fresh document per file, so every parse starts empty and its teardown is part of
            // the timed cost.
            TiXmlDocument document;
            XmlDocumentFile::Parse(file, XmlFile::Encoding::Legacy, document);
            // Keeps the result in use so the parse is not optimised away.
            benchmark::DoNotOptimize(document.RootElement());
        }
    }
    state.SetBytesProcessed(state.iterations() * Bytes(files));
}

void BM_CountStagedFiles(benchmark::State& state)
{
    Count(state, StagedXmlFiles());
}

void BM_ParseStagedFiles(benchmark::State& state)
{
    Parse(state, StagedXmlFiles());
}

void BM_CountFileAtSizeLimit(benchmark::State& state)
{
    Count(state, {LargestFile()});
}

void BM_ParseFileAtSizeLimit(benchmark::State& state)
{
    Parse(state, {LargestFile()});
}

} // namespace

BENCHMARK(BM_CountStagedFiles);
BENCHMARK(BM_ParseStagedFiles);
BENCHMARK(BM_CountFileAtSizeLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFileAtSizeLimit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
