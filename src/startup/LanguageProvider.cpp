/*
 * Keeps one text table per engine and looks labels up in it. The built-in tables fill their map
 * when constructed, and the lookup they inherit only reads it. The choice of table lives in the
 * engine's context behind a mutex: the getter fills an empty choice with Romanian, and the setter
 * replaces whatever is there.
 */
#include "startup/LanguageProvider.h"

#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace VetraUtils::Common {
namespace {

// The running engine's choice: a new engine starts without one.
struct LanguageState {
    // Both accessors unpack these members by position, so their order here must match the names in
    // the structured bindings.
    std::mutex mutex;
    std::shared_ptr<ILanguageTable> current;
};
LanguageState& state() { return platform::currentContext().get<LanguageState>(); }

}  // namespace

std::string LanguageTable::getText(const std::string& label) const {
    // Uses find because the method is const and an unknown label must not add an entry.
    auto it = texts.find(label);
    if (it != texts.end()) return it->second;
    platform::Log::warning("Invalid language label!");
    return {};
}

RomanianLanguageProvider::RomanianLanguageProvider() {
    texts = {
        {"NO_SPACE",
         "Nu ați avut destul spațiu pentru a descărca animațiile, acestea vor fi indisponibile. Vă rugăm să "
         "reporniți "
         "aplicația pentru a reîncerca."},
        {"VIDEO_ERROR",
         "S-a produs o eroare la descărcarea animațiilor, acestea vor fi indisponibile. Vă rugăm să "
         "reporniți "
         "aplicația pentru a reîncerca."},
        {"VIDEO_COULD_NOT_VERIFY",
         "Nu aveți conexiune la internet pentru a descărca animațiile, acestea vor fi indisponibile. Vă "
         "rugăm să "
         "reporniți aplicația pentru a reîncerca."},
        {"VIDEO_CEHCK_NOT_RUN", "Vă rugăm să reporniți aplicația pentru a descărca animațiile."},
        {"VIDEO_DOWNLOAD_CHECK", "Se verifică fișierele..."},
        {"VIDEO_DOWNLOADING", "Se descarcă animațiile..."},
        // The product's quality levels, by their names in product.json.
        {"QUALITY_LOW", "Scăzută"},
        {"QUALITY_MEDIUM", "Medie"},
        {"QUALITY_HIGH", "Ridicată"},
    };
}

EnglishLanguageProvider::EnglishLanguageProvider() {
    // Uses the same nine labels as the Romanian table. Tables do not fall back on each other, so a
    // label missing here gives an empty text even if Romanian has it.
    texts = {
        {"NO_SPACE",
         "Not enough free storage space, they will not work. Please restart the app to try again."},
        {"VIDEO_ERROR",
         "An error occurred while downloading the videos, they will not work. Please restart the app to try "
         "again."},
        {"VIDEO_COULD_NOT_VERIFY",
         "Could not connect to the internet to download the videos, they will be unavailable. Please restart "
         "the app "
         "to try again."},
        {"VIDEO_CEHCK_NOT_RUN", "Please restart the app to start downloading the videos."},
        {"VIDEO_DOWNLOAD_CHECK", "Verifying files..."},
        {"VIDEO_DOWNLOADING", "Downloading files..."},
        {"QUALITY_LOW", "Low"},
        {"QUALITY_MEDIUM", "Medium"},
        {"QUALITY_HIGH", "High"},
    };
}

ILanguageTable& LanguageProvider::currentLanguage() {
    auto& [mutex, current] = state();
    std::lock_guard lock(mutex);
    // Made under the lock, so two threads asking first cannot each install a table.
    if (!current) current = std::make_shared<RomanianLanguageProvider>();
    return *current;
}

void LanguageProvider::setCurrentLanguage(std::shared_ptr<ILanguageTable> table) {
    auto& [mutex, current] = state();
    std::lock_guard lock(mutex);
    // A null table clears the choice, and the next currentLanguage call makes a Romanian one.
    current = std::move(table);
}

}  // namespace VetraUtils::Common
