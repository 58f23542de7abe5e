/*
 * Runs one crash report: it parses the single argument, writes the report with the folder holding
 * this executable as first choice, signals the client, and then prints the outcome. Exit code 2
 * means bad usage, 1 means no report was written and 0 means success.
 */
#include "tools/crashreporter/CrashReporter.h"

#include <cstdio>
#include <filesystem>

// The report goes beside the reporter, into the platform folder, or where it can be written.
int main(int argc, char** argv)
{
    const auto request = argc == 2 ? crashreporter::CrashReporter::ParseCommandLine(argv[1]) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "usage: quorrel /buginfo:<descriptor>:<record address>:<process id>\n");
        return 2;
    }
    std::error_code ignored;
    // If the link cannot be read the path is empty, and so is its parent folder.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    std::string error;
    const auto report = crashreporter::CrashReporter(crashreporter::CrashReporter::ReportFolders(folder)).Report(*request, error);
    crashreporter::CrashReporter::SignalClient(request->descriptor);
    if (report.empty()) {
        std::fprintf(stderr, "quorrel: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "quorrel: crash report written to %s\n", report.c_str());
    return 0;
}
