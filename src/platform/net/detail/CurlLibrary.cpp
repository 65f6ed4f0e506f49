/*
 * Binds libcurl's functions at run time and keeps one table of them for the process. The lazy
 * library object is given a file name and fill, which looks up each function and then starts
 * libcurl; get() hands out the table or turns the failure text into an exception.
 */
#include "platform/net/detail/CurlLibrary.h"

#include <stdexcept>

#include "platform/core/SharedLibrary.h"

#ifndef MAGAZINE_CURL_SONAME
#define MAGAZINE_CURL_SONAME "libcurl.so"
#endif

namespace platform::net::detail {

namespace {

bool fill(SharedLibrary& lib, CurlLibrary& a) {
    // &= does not short-circuit, so the remaining names are still looked up after one is missing.
    bool ok = true;
    ok &= lib.resolve("curl_global_init", a.global_init);
    ok &= lib.resolve("curl_easy_init", a.easy_init);
    ok &= lib.resolve("curl_easy_setopt", a.easy_setopt);
    ok &= lib.resolve("curl_easy_getinfo", a.easy_getinfo);
    ok &= lib.resolve("curl_easy_cleanup", a.easy_cleanup);
    ok &= lib.resolve("curl_easy_strerror", a.easy_strerror);
    ok &= lib.resolve("curl_slist_append", a.slist_append);
    ok &= lib.resolve("curl_slist_free_all", a.slist_free_all);
    ok &= lib.resolve("curl_multi_init", a.multi_init);
    ok &= lib.resolve("curl_multi_setopt", a.multi_setopt);
    ok &= lib.resolve("curl_multi_add_handle", a.multi_add_handle);
    ok &= lib.resolve("curl_multi_remove_handle", a.multi_remove_handle);
    ok &= lib.resolve("curl_multi_perform", a.multi_perform);
    ok &= lib.resolve("curl_multi_info_read", a.multi_info_read);
    ok &= lib.resolve("curl_multi_poll", a.multi_poll);
    ok &= lib.resolve("curl_multi_wakeup", a.multi_wakeup);
    ok &= lib.resolve("curl_multi_cleanup", a.multi_cleanup);
    // With a name missing, global_init itself may be null, so it must not be called.
    if (!ok) return false;
    // Once per process, before the first handle; the library stays loaded for the rest of it.
    return a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK || lib.fail("libcurl cannot start");
}

LazyLibrary<CurlLibrary> library(MAGAZINE_CURL_SONAME, fill);

}  // namespace

const CurlLibrary& CurlLibrary::get() {
    // Receives the reason when loading fails; WebRequest::send catches the exception and reports
    // it as the response's error.
    std::string why;
    if (const CurlLibrary* api = library.get(&why)) return *api;
    throw std::runtime_error(why);
}

bool CurlLibrary::loaded() { return library.loaded(); }

}  // namespace platform::net::detail
