#pragma once
// Start-of-run housekeeping of the folders the save files live in.

#include <filesystem>

namespace VetraUtils::Data {

class SaveFileStorage {
public:
    // Once per folder and engine (a run of the program), before the first save file is read or
    // written there: removes the temporary files that writes interrupted by a crash left behind.
    // Without an argument: the persistent data folder.
    static void prepare();
    static void prepare(const std::filesystem::path& folder);
};

}  // namespace VetraUtils::Data
