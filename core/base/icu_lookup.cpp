// The embedded database engine finds the ICU libraries by trying every version name it knows, from
// 4.0 upwards, until one loads: "libicuuc.so.4", "libicuuc.so.4_19", "libicuuc.so.419", … — some
// five hundred failed library look-ups before the installed version, each of which searches the
// library folders and maps and unmaps the loader's cache: most of a second of the first attach.
//
// Firebird 3 takes no setting for that search: it is how the engine finds the ICU it converts
// UTF-8 with, before any configuration is read (fbintl.conf's icu_versions chooses only the
// collations' version, and that file lies in a folder fixed when the engine was built). So the
// program answers the engine's look-ups itself: the ICU already loaded in this process (Qt loads
// it) is the one found; a name of another ICU version fails at once, without a search. Every
// other library is loaded by the system's dlopen as asked.
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

using DlOpenFunction = void* (*)(const char*, int);

DlOpenFunction SystemDlOpen() {
    static const auto next = reinterpret_cast<DlOpenFunction>(dlsym(RTLD_NEXT, "dlopen"));
    return next;
}

// The version suffix of the ICU loaded in this process ("72"); empty when none is.
const std::string& LoadedIcuSuffix() {
    static const std::string suffix = [] {
        std::string found;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                const char* name = info->dlpi_name ? std::strstr(info->dlpi_name, "/libicuuc.so.") : nullptr;
                if (!name)
                    return 0;
                *static_cast<std::string*>(data) = name + std::strlen("/libicuuc.so.");
                return 1;
            },
            &found);
        return found;
    }();
    return suffix;
}

// The version suffix of an ICU library asked for by name alone ("libicuuc.so.4_19" gives "4_19");
// null for any other name.
const char* IcuNameSuffix(const char* file) {
    for (const char* stem : {"libicuuc.so.", "libicui18n.so."}) {
        const size_t length = std::strlen(stem);
        if (std::strncmp(file, stem, length) == 0)
            return file + length;
    }
    return nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) noexcept {
    const DlOpenFunction system = SystemDlOpen();
    if (file) {
        const char* suffix = IcuNameSuffix(file);
        if (suffix && !LoadedIcuSuffix().empty() && LoadedIcuSuffix() != suffix) {
            // Under a folder that cannot exist the loader fails without searching, and leaves its
            // message for dlerror() as any failed look-up does.
            const std::string nowhere = std::string("/dev/null/") + file;
            return system(nowhere.c_str(), mode);
        }
    }
    return system(file, mode);
}
