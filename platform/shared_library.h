// A shared library opened while the program runs: for a dependency that only
// some runs need, so that a start maps and relocates nothing of it.
#pragma once

#include <string>

namespace kiv::platform {

class SharedLibrary {
public:
    // Opens `soname` (its calls bound on first use); throws std::runtime_error
    // naming the library and the loader's reason when it cannot be opened.
    explicit SharedLibrary(const std::string& soname);
    // The library stays mapped until the process ends (its own clean-up runs at
    // exit as for a library linked in); the handle is released.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function `name` of the library, as the type of its declaration:
    //   auto* f = library.function<decltype(::xmlFreeDoc)>("xmlFreeDoc");
    // Throws std::runtime_error when the library has no such symbol.
    template <class Function>
    Function* function(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    std::string soname_;
    void* handle_ = nullptr;
};

}  // namespace kiv::platform
