#pragma once
// The content checker's reading of a product's files. The scene reader stops at a file's first
// fault; the clean reader records it, takes the faulty member out of its copy of the file and
// reads the file again, until the file reads cleanly. A fault of a template another file names
// is the template's: it is read cleanly first (one that cannot be read stands as an empty
// template), then the file again. Components keep the index they have in the file as written.
//
// Not thread-safe; it runs on one thread and needs no engine.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/Product.h"
#include "platform/scene/CheckedComponent.h"
#include "platform/scene/ContentReport.h"
#include "platform/scene/SceneDescription.h"

namespace platform {

class SceneError;

class CleanReader {
public:
    explicit CleanReader(const Product& product) : product_(product) {}

    // One file as read: its label ("scenes/Home.json", "scenes/Home.json#Star" for a scene's
    // own template), its JSON with the faulty members taken out, its description once it reads.
    struct File {
        std::string label;
        Json root;
        std::shared_ptr<const SceneDescription> description;
    };

    // Reads a JSON file; false, with the fault reported under `label`, when it cannot.
    bool readJson(const std::filesystem::path& path, const std::string& label, Json& out, ContentReport& report);
    // Reads `file.root` until it reads cleanly, reporting each fault; none when the file has to
    // be given up. `siblings`: the templates the file's scene holds, when the file is one of them.
    std::shared_ptr<const SceneDescription> readCleanly(File& file, ContentReport& report,
                                                        const Json* siblings = nullptr);
    // Reads the template file of that name cleanly, once.
    void cleanTemplate(const std::string& name, ContentReport& report);

    // The template files read, by name: what read cleanly, or the empty template.
    const std::map<std::string, Json>& templates() const { return cleanTemplates_; }
    // The stand-in for a template that cannot be read at all, so that the files naming it can
    // still be checked.
    static const Json& emptyTemplate();

    // The components of a file that read cleanly (and of its own templates), appended to `out`.
    void collectComponents(const std::string& fileLabel, const Json& fileRoot, std::vector<CheckedComponent>& out);

private:
    // A fault of another file than the one being read; true when the file is to be read again.
    bool foreignFault(const SceneError& e, ContentReport& report);
    // The part of `file` a fault of its own is in (the file or one of its templates); null, with
    // the fault reported, when there is none.
    Json* faultBase(File& file, const SceneError& e, ContentReport& report);
    // Whether a fault says a template named in a field lacks its component because that
    // template's own faults emptied it (they are reported with its file).
    bool namesFaultyTemplate(const std::string& message) const;
    // Takes the faulty member out of `base`; false when nothing can be taken out.
    bool takeOut(Json& base, const SceneError& e, std::vector<int>* removedHere);

    const Product& product_;
    std::map<std::string, Json> cleanTemplates_;
    std::set<std::string> templatesInProgress_;
    // Per file label: per part of the file and object label, the original indices of the
    // components taken out.
    std::map<std::string, std::map<std::string, std::vector<int>>> removed_;
};

}  // namespace platform
