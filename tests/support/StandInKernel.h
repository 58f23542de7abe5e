/*
 * Loads a shared library from the given folder and resolves its class-object entry point. It then
 * creates the client kernel and asks it for the test-feed interface, keeping all three as public
 * members for tests.
 */
#pragma once

#include "interfaces/IClientKernel.h"
#include "interfaces/IKernelTestFeed.h"
#include "platform/ModuleLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

// The stand-in kernel loaded from a platform folder, with its test feed. Call Load from a
// test's set-up (it asserts); everything is given back at the end.
class StandInKernel {
public:
    StandInKernel() = default;
    StandInKernel(const StandInKernel&) = delete;
    StandInKernel& operator=(const StandInKernel&) = delete;
    // Releases the feed and the kernel before unloading the library whose code backs them; members
    // left null by a failed Load are skipped.
    ~StandInKernel()
    {
        if (feed)
            feed->Release();
        if (kernel)
            kernel->Release();
        if (module_)
            platform::ModuleLoader::Unload(module_);
    }

    void Load(const std::filesystem::path& platformFolder)
    {
        std::string error;
        module_ = platform::ModuleLoader::Load((platformFolder / "Kestrune.so").string(), error);
        // Each ASSERT returns from Load on failure, leaving the later members null for the
        // destructor to skip.
        ASSERT_NE(module_, nullptr) << error;
        create = reinterpret_cast<DllGetClassObjectFunction>(
            platform::ModuleLoader::Symbol(module_, "DllGetClassObject", error));
        ASSERT_NE(create, nullptr) << error;
        void* created = nullptr;
        ASSERT_EQ(create(&CLSID_ClientKernel, &IID_IClientKernel, &created), S_OK);
        kernel = static_cast<IClientKernel*>(created);
        void* out = nullptr;
        ASSERT_EQ(kernel->QueryInterface(IID_IKernelTestFeed, &out), S_OK);
        feed = static_cast<IKernelTestFeed*>(out);
    }

    DllGetClassObjectFunction create = nullptr;
    IClientKernel* kernel = nullptr;
    IKernelTestFeed* feed = nullptr;

private:
    void* module_ = nullptr;
};

} // namespace testing_support
