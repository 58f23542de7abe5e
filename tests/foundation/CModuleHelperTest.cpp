/*
 * Tests a module loader template, CModuleLoader over CModuleHelper, against a small test library
 * that exports a creation function and two counters. The cases are a missing library, a missing,
 * refusing or throwing creation function, a good creation, creating twice, closing, the current
 * directory while loading, long paths, and each platform helper. Each test names the library with
 * SetModuleDllName, calls CreateInstance, then checks IsValid and GetErrorText. IsLoaded probes
 * with dlopen and RTLD_NOLOAD whether a library is still mapped. HeldTestLibrary keeps its own
 * handle so the counters outlive the loader's unloading, and InFolder switches the process's
 * current directory for one test.
 */
#include "app/CModuleHelper.h"

#include "app/ModuleHelpers.h"
#include "tests/foundation/ILoaderTestComponent.h"
#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// The loaders' default module name. It is also the file name used when the library is copied into
// a long folder path.
inline constexpr char kTestLibraryName[] = "LoaderTestComponent.so";

// The class id is a template argument, so one library serves the creating, refusing and throwing
// cases. Every such loader asks for IID_ILoaderTestComponent.
template <const GUID& Class>
using TestLoader = CModuleLoader<ILoaderTestComponent, module_ids::Module<kTestLibraryName, Class, IID_ILoaderTestComponent>>;
using CreatingLoader = TestLoader<CLSID_LoaderTestCreates>;

// Both paths come from build-defined macros. The directory test compares against this path's
// parent_path, so LOADER_TEST_COMPONENT must include a folder.
const std::string kTestLibrary = LOADER_TEST_COMPONENT;
const std::string kLibraryWithoutEntry = LOADER_TEST_NO_ENTRY;

std::string CurrentDirectory()
{
    return fs::current_path().string();
}

bool IsLoaded(const std::string& path)
{
    // With RTLD_NOLOAD, dlopen returns a handle only when the library is already mapped and never
    // loads it. The handle still adds a reference, so the dlclose below is needed to leave the
    // count unchanged.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// Keeps the test library loaded so that its counters live across the loader's unloading.
class HeldTestLibrary {
public:
    // The extra reference keeps the library mapped when the loader closes. Its counters therefore
    // keep counting and are not reset by a fresh load.
    HeldTestLibrary() : handle_(dlopen(kTestLibrary.c_str(), RTLD_NOW)) {}
    ~HeldTestLibrary() { dlclose(handle_); }
    int Created() const { return Counter("LoaderTestCreated"); }
    int Released() const { return Counter("LoaderTestReleased"); }

private:
    // The counters are exported with C linkage, so dlsym finds them under these plain names.
    int Counter(const char* name) const { return reinterpret_cast<LoaderTestCounter>(dlsym(handle_, name))(); }
    void* handle_;
};

// Runs a test in a current directory of its own and returns to the previous one.
class InFolder {
public:
    // The previous directory is saved before the change, so the destructor restores it even when a
    // fatal assertion ends the test early.
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

} // namespace

TEST(CModuleHelper, MissingLibraryNamesTheLibraryAndTheSystemError)
{
    testing_support::TempFolder folder;
    // A path inside a fresh temporary folder, so the file cannot exist.
    std::string missing = (folder.Path() / "Missing.so").string();
    CreatingLoader loader;
    loader.SetModuleDllName(missing);

    EXPECT_FALSE(loader.CreateInstance());
    EXPECT_FALSE(loader.IsValid());
    // The error text is the quoted path, then a fixed message, then the system's error. The
    // system's part is checked separately below for "No such file".
    std::string prefix = "\"" + missing + "\"加载失败，错误代码：";
    EXPECT_THAT(loader.GetErrorText(), StartsWith(prefix));
    EXPECT_THAT(loader.GetErrorText(), HasSubstr("No such file"));
}

TEST(CModuleHelper, MissingCreationFunctionKeepsTheLibraryLoadedUntilClosed)
{
    CreatingLoader loader;
    // This library loads but exports no DllGetClassObject.
    loader.SetModuleDllName(kLibraryWithoutEntry);

    EXPECT_FALSE(loader.CreateInstance());
    EXPECT_THAT(loader.GetErrorText(),
                StartsWith("\"" + kLibraryWithoutEntry + "\"组件创建函数\"DllGetClassObject\"不存在，错误代码："));
    EXPECT_THAT(loader.GetErrorText(), HasSubstr("DllGetClassObject"));
    // A missing entry point leaves the library mapped. Only CloseInstance unloads it, as the next
    // two lines show.
    EXPECT_TRUE(IsLoaded(kLibraryWithoutEntry));
    EXPECT_TRUE(loader.CloseInstance());
    EXPECT_FALSE(IsLoaded(kLibraryWithoutEntry));
}

TEST(CModuleHelper, FailingCreationFunctionGivesItsText)
{
    TestLoader<CLSID_LoaderTestRefuses> refusing;
    TestLoader<CLSID_LoaderTestThrows> throwing;
    struct Case {
        // A reference to the common base lets loaders of different template arguments share one
        // loop.
        CModuleHelper& loader;
        std::string text;
    } cases[] = {
        {refusing, "\"" + kTestLibrary + "\"组件创建函数\"DllGetClassObject\"创建组件失败"},
        {throwing, "\"" + kTestLibrary + "\"组件创建函数\"DllGetClassObject\"发生了异常错误"},
    };
    for (Case& c : cases) {
        c.loader.SetModuleDllName(kTestLibrary);
        EXPECT_FALSE(c.loader.CreateInstance());
        EXPECT_FALSE(c.loader.IsValid());
        // The refusing class returns E_FAIL. The throwing class raises an exception that the
        // loader catches and reports with its own text rather than letting it out.
        EXPECT_EQ(c.loader.GetErrorText(), c.text);
    }
}

TEST(CModuleHelper, CreatesTheInterfaceAndReleasesItWithTheLibrary)
{
    {
        CreatingLoader loader;
        loader.SetModuleDllName(kTestLibrary);
        // The streamed error text appears only on failure. The loader-> calls below need a created
        // interface, hence ASSERT rather than EXPECT.
        ASSERT_TRUE(loader.CreateInstance()) << loader.GetErrorText();
        EXPECT_TRUE(loader.IsValid());
        EXPECT_STREQ(loader.GetErrorText(), "");
        EXPECT_NE(loader->CwdAtLoad(), nullptr);
        EXPECT_TRUE(IsLoaded(kTestLibrary));
    }
    // Leaving the scope destroys the loader, which releases the interface and unloads the library.
    // Nothing else in this test holds it.
    EXPECT_FALSE(IsLoaded(kTestLibrary));
}

TEST(CModuleHelper, CreatingTwiceReleasesTheFirstInterface)
{
    HeldTestLibrary library;
    // The counters are read as differences because other tests may already have created objects
    // while the library stayed mapped.
    int createdBefore = library.Created();
    int releasedBefore = library.Released();
    CreatingLoader loader;
    loader.SetModuleDllName(kTestLibrary);

    ASSERT_TRUE(loader.CreateInstance());
    ASSERT_TRUE(loader.CreateInstance());
    // The second CreateInstance makes a new object and releases the first: 2 created, 1 released.
    // Closing then releases the second, giving 2.
    EXPECT_EQ(library.Created() - createdBefore, 2);
    EXPECT_EQ(library.Released() - releasedBefore, 1);

    loader.CloseInstance();
    EXPECT_EQ(library.Released() - releasedBefore, 2);
    EXPECT_FALSE(loader.IsValid());
}

TEST(CModuleHelper, ClosingWhatNeverLoadedChangesNothing)
{
    CreatingLoader loader;
    // Closing a loader that never loaded returns true. It keeps the default name and an empty
    // error text.
    EXPECT_TRUE(loader.CloseInstance());
    EXPECT_FALSE(loader.IsValid());
    EXPECT_STREQ(loader.GetModuleDllName(), "LoaderTestComponent.so");
    EXPECT_STREQ(loader.GetErrorText(), "");
}

TEST(CModuleHelper, LoadsInTheLibrarysFolderAndReturnsToTheCurrentDirectory)
{
    testing_support::TempFolder elsewhere;
    // Runs from an empty temporary folder, so the current directory differs from the library's
    // folder.
    InFolder inElsewhere(elsewhere.Path());
    std::string before = CurrentDirectory();
    CreatingLoader loader;
    loader.SetModuleDllName(kTestLibrary);

    ASSERT_TRUE(loader.CreateInstance()) << loader.GetErrorText();
    // The library records getcwd while it is being mapped. Here that shows the loader switched to
    // the library's own folder for dlopen; the next check shows it switched back.
    EXPECT_EQ(fs::path(loader->CwdAtLoad()), fs::path(kTestLibrary).parent_path());
    EXPECT_EQ(CurrentDirectory(), before);
}

TEST(CModuleHelper, NameWithoutFolderLeavesTheCurrentDirectoryAlone)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's own dlopen does not search the program's library path";
#endif
    testing_support::TempFolder elsewhere;
    InFolder inElsewhere(elsewhere.Path());
    std::string before = CurrentDirectory();
    // No SetModuleDllName here, so the bare default name has no folder to switch to, and dlopen
    // searches the library path.
    CreatingLoader loader;

    // Found through the test program's library path.
    ASSERT_TRUE(loader.CreateInstance()) << loader.GetErrorText();
    EXPECT_EQ(fs::path(loader->CwdAtLoad()), fs::path(before));
    EXPECT_EQ(CurrentDirectory(), before);
}

TEST(CModuleHelper, LongPathsAreKeptWholeAndLoad)
{
    testing_support::TempFolder folder;
    fs::path deep = folder.Path();
    // Five levels of long names in multibyte characters push the path past 300 bytes, which the
    // next ASSERT confirms.
    for (int level = 0; level < 5; ++level)
        deep /= "组件目录第" + std::to_string(level) + "层的一个很长很长的文件夹名字";
    fs::create_directories(deep);
    const std::string library = (deep / kTestLibraryName).string();
    ASSERT_GT(library.size(), 300u);
    CreatingLoader loader;
    loader.SetModuleDllName(library);
    EXPECT_EQ(loader.GetModuleDllName(), library);

    // Before the copy the file is absent, so the first attempt fails as not found. The same loader
    // then succeeds once the file exists and loads from the deep folder.
    EXPECT_FALSE(loader.CreateInstance());
    EXPECT_THAT(loader.GetErrorText(), StartsWith("\"" + library + "\"加载失败，错误代码："));
    EXPECT_THAT(loader.GetErrorText(), HasSubstr("No such file"));

    fs::copy_file(kTestLibrary, library);
    EXPECT_TRUE(loader.CreateInstance()) << loader.GetErrorText();
    EXPECT_EQ(fs::path(loader->CwdAtLoad()), deep);
}

TEST(CModuleHelper, EveryPlatformLoaderCreatesItsInterfaceFromTheStagedLibraries)
{
    testing_support::StagedTree tree;
    CMessageProxyHelper messageProxy;
    CUserFaceResHelper userFace;
    CGameRankManagerHelper rankManager;
    CGameAvatarResHelper avatar;
    CRegionManagerHelper regions;
    CCustomFaceHelper customFace;
    CCustomFaceExHelper customFaceEx;
    CEmotionDlgHelper emotion;
    CModuleHelper* loaders[] = {&messageProxy, &userFace, &rankManager, &avatar,
                                &regions, &customFace, &customFaceEx, &emotion};
    for (CModuleHelper* loader : loaders) {
        // Each helper's default file name is joined to the staged platform folder.
        loader->SetModuleDllName((tree.PlatformFolder() / loader->GetModuleDllName()).string());
        EXPECT_TRUE(loader->CreateInstance()) << loader->GetErrorText();
    }
    // Every loader is closed before the checks, so a library found still mapped would mean some
    // helper failed to let it go.
    for (CModuleHelper* loader : loaders)
        loader->CloseInstance();
    EXPECT_FALSE(IsLoaded((tree.PlatformFolder() / "Brindmoor.so").string()));
    EXPECT_FALSE(IsLoaded((tree.PlatformFolder() / "Pallowin.so").string()));
    // The kernel helper is never created here; only its default name is checked.
    CClientKernelHelper kernel;
    EXPECT_STREQ(kernel.GetModuleDllName(), "Kestrune.so");
}
