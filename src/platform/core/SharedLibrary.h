#pragma once
// A library opened at run time by the name of the major version the build was linked against (so
// that an incompatible one is never picked up), kept for the rest of the process, with its entry
// points looked up by name. What fails is said by why(): the loader's reason, or the first entry
// point the library lacks. LazyLibrary below keeps such a library's table of entry points, loaded
// once for the process by whichever thread asks first.

#include <dlfcn.h>

#include <atomic>
#include <mutex>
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

    // Records why the library cannot serve although it opened (kept only when nothing failed
    // before); returns false, for `return lib.fail("...")`.
    bool fail(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }

    const std::string& why() const { return why_; }

private:
    std::string soname_;
    void* handle_;
    std::string why_;
};

// A table of entry points (`Api`, a struct of function pointers) of a library opened on first
// use. `fill` looks the entry points up into the table and starts the library if it must; it
// returns false when the library cannot serve, the reason left in the SharedLibrary. Meant for
// an object at namespace scope of the library's own file; nothing asks for a library before main.
template <class Api>
class LazyLibrary {
public:
    using Fill = bool (*)(SharedLibrary&, Api&);

    LazyLibrary(const char* soname, Fill fill) : soname_(soname), fill_(fill) {}

    // The table, loaded on the first call from any thread; later calls return at once. Null when
    // the library cannot be loaded, with the reason in `why` when given (every later call says
    // the same).
    const Api* get(std::string* why = nullptr) {
        std::call_once(once_, [this] {
            SharedLibrary lib(soname_);
            bool ok = lib.opened() && fill_(lib, api_);
            if (!ok) why_ = lib.why();
            loaded_.store(ok, std::memory_order_release);
        });
        if (loaded()) return &api_;
        if (why) *why = why_;
        return nullptr;
    }

    // Whether a call to get() has loaded it in this process.
    bool loaded() const { return loaded_.load(std::memory_order_acquire); }

private:
    const char* soname_;
    Fill fill_;
    std::once_flag once_;
    Api api_{};
    std::string why_;
    std::atomic<bool> loaded_{false};
};

}  // namespace platform
