#pragma once
// A storage layer for tests: keeps its copies in memory and can be told to fail.

#include <map>
#include <stdexcept>
#include <string>

#include "persistence/ISaveFileIO.h"

namespace persistence_test {

class FakeLayer : public VetraUtils::Data::ISaveFileIO {
public:
    std::map<std::string, std::string> copies;
    bool throwOnWrite = false;   // WriteFile fails with an error
    bool reportFailure = false;  // WriteFile reports FileWriteCompelte(false)
    bool report = true;          // WriteFile reports at all (false: the report comes later, by hand)
    int reads = 0, writes = 0;

    std::string ReadFile(const std::string&, const std::string& fileName, bool) override {
        ++reads;
        auto it = copies.find(fileName);
        if (it == copies.end()) throw std::runtime_error("no copy");
        return it->second;
    }
    void WriteFile(const std::string&, const std::string& fileName, const std::string& data, bool) override {
        ++writes;
        if (throwOnWrite) throw std::runtime_error("write refused");
        copies[fileName] = data;
        if (report) FileWriteCompelte.raise(!reportFailure);
    }
    bool SaveFileExists(const std::string&, const std::string& fileName) override {
        return copies.count(fileName) > 0;
    }
    std::string_view typeName() const override { return "FakeLayer"; }
};

}  // namespace persistence_test
