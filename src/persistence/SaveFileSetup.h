#pragma once
// What the start-up does for the save files before the settings are read.

namespace VetraUtils::Data {

// Checks the product's save-file key ("saveFileKey" in product.json, 8 ASCII characters) and
// makes it the key of every save file; chooses the product's XDG folders when the program has
// chosen none; sweeps the persistent data folder's leftover temporary files.
// A missing or bad key throws std::runtime_error with a message naming the file and the member
// (never the key).
void prepareSaveFiles();

}  // namespace VetraUtils::Data
