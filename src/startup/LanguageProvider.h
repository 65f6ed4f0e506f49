#pragma once
// The text tables of the user-facing texts composed at run time: a label maps to the
// text in one language. The table in use is chosen once per process; it is the Romanian one.

#include <map>
#include <memory>
#include <string>

namespace VetraUtils::Common {

class ILanguageTable {
public:
    virtual ~ILanguageTable() = default;
    // The label's text; an unknown label logs "Invalid language label!" and gives "".
    virtual std::string getText(const std::string& label) const = 0;
    // Whether the table has a text for the label (no log line either way).
    virtual bool hasText(const std::string& label) const = 0;
};

// A table filled when it is made.
class LanguageTable : public ILanguageTable {
public:
    std::string getText(const std::string& label) const override;
    bool hasText(const std::string& label) const override { return texts.count(label) > 0; }
    std::map<std::string, std::string> texts;
};

class RomanianLanguageProvider : public LanguageTable {
public:
    RomanianLanguageProvider();
};

class EnglishLanguageProvider : public LanguageTable {
public:
    EnglishLanguageProvider();
};

class LanguageProvider {
public:
    // The table in use; a Romanian table is made the first time it is asked for.
    static ILanguageTable& currentLanguage();
    static void setCurrentLanguage(std::shared_ptr<ILanguageTable> table);
};

}  // namespace VetraUtils::Common
