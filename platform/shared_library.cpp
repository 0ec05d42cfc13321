#include "platform/shared_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kiv::platform {
namespace {

std::string loaderReason() {
    const char* why = ::dlerror();
    return why ? why : "unknown reason";
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& soname) : soname_(soname) {
    // Calls are bound on first use, as for a library linked in (binding all of a
    // big library and its dependencies at once costs more than the run uses).
    // NODELETE: a library may leave exit handlers and thread keys behind, so it
    // is never unmapped before the process ends.
    handle_ = ::dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) throw std::runtime_error("the library " + soname + " cannot be loaded: " + loaderReason());
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::symbol(const char* name) const {
    ::dlerror();
    void* found = ::dlsym(handle_, name);
    if (!found) throw std::runtime_error("the library " + soname_ + " has no " + name + ": " + loaderReason());
    return found;
}

}  // namespace kiv::platform
