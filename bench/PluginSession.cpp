// Loading the plug-in through the dynamic loader and its one exported entry.
#include "bench/PluginSession.h"

#include <dlfcn.h>
#include <stdexcept>

namespace svx::bench {

// Loads the shared library, has its entry function fill the function table, then creates the
// plug-in; the destructor goes in reverse order, since dlclose may unmap the code that
// destroyPlugin runs.
PluginSession::PluginSession(const std::string& path) {
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(reason != nullptr ? reason : "dlopen failed: " + path);
    }
    auto entry = reinterpret_cast<SVXGetInterfaceFn>(dlsym(library, SVX_ENTRY_NAME));
    if (entry == nullptr || entry(SVX_INTERFACE_VERSION, nullptr, &functions) == 0 ||
        functions.createPlugin(nullptr) != SVX_OK) {
        // A constructor that throws gets no destructor call, so the library is closed here.
        dlclose(library);
        throw std::runtime_error("the plug-in at " + path + " refused its interface");
    }
}

PluginSession::~PluginSession() {
    functions.destroyPlugin();
    dlclose(library);
}

} // namespace svx::bench
