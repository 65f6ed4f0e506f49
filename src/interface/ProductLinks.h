#pragma once
// The addresses and paths the interface's buttons open, from the product's settings
// (product.json): "siteUrl", "supportUrl", "siblingProduct", "siblingProductArgument".

#include <filesystem>
#include <string>

class ProductLinks {
public:
    // The product setting, or empty when the product has none.
    static std::string text(const std::string& key);
    // The folder of the running product's content: the application's data folder.
    static std::filesystem::path dataFolder();
    // Opens an http or https address in the browser; anything else is refused with a warning
    // (an address from content never opens a file or a program). Returns whether it was opened.
    static bool openWebPage(const std::string& url);
};
