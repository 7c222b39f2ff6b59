#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QString>
#include <cstring>
#include <string>

namespace {

// The file name of the libicuuc this process loaded (Qt loads one), empty when none.
std::string LoadedIcuName() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* slash = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
            if (!slash || std::strncmp(slash + 1, "libicuuc.so.", 12) != 0)
                return 0;
            *static_cast<std::string*>(data) = slash + 1;
            return 1;
        },
        &found);
    return found;
}

// The engine finds ICU by asking for one version name after another: the names of versions that
// are not loaded fail with the loader's message (the engine logs it), the loaded one is found, and
// other libraries load as ever.
TEST(IcuLookup, TheEngineFindsTheLoadedIcuAndNoOther) {
    const std::string loaded = LoadedIcuName();
    ASSERT_FALSE(loaded.empty());
    for (const char* other : {"libicuuc.so.4_19", "libicuuc.so.52", "libicui18n.so.4", "libicui18n.so.5_2"}) {
        SCOPED_TRACE(other);
        dlerror();
        EXPECT_EQ(dlopen(other, RTLD_LAZY), nullptr);
        const char* message = dlerror();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(QString::fromLocal8Bit(message).contains(QString::fromLatin1(other)));
    }
    const std::string version = loaded.substr(std::strlen("libicuuc.so."));
    for (const std::string& name : {loaded, "libicui18n.so." + version, std::string("libz.so.1")}) {
        SCOPED_TRACE(name);
        void* library = dlopen(name.c_str(), RTLD_LAZY);
        EXPECT_NE(library, nullptr) << dlerror();
        if (library)
            dlclose(library);
    }
}

}  // namespace
