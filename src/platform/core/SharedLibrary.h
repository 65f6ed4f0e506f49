#pragma once
// A library opened at run time by the name of the major version the build was linked against (so
// that an incompatible one is never picked up), kept for the rest of the process, with its entry
// points looked up by name. What fails is said by why(): the loader's reason, or the first entry
// point the library lacks.

#include <dlfcn.h>

#include <string>

namespace platform {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            const char* e = dlerror();
            why_ = "cannot load " + soname_ + ": " + (e ? e : "unknown error");
        }
    }

    bool opened() const { return handle_ != nullptr; }

    // Looks `name` up into `out`; false, saying which was the first one missing, when it is not there.
    template <class F>
    bool resolve(const char* name, F& out) {
        out = handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
        if (!out && why_.empty()) why_ = soname_ + " is not usable: it has no " + name;
        return out != nullptr;
    }

    const std::string& why() const { return why_; }

private:
    std::string soname_;
    void* handle_;
    std::string why_;
};

}  // namespace platform
