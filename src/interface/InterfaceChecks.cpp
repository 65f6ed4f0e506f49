/*
 * Reads the raw JSON of a component and adds errors or warnings to a report, each with the file,
 * object and field path it concerns. The slider, text and canvas rules are free functions, while
 * the other components keep theirs in a static checkContent. addInterfaceChecks registers one more
 * check, for the addresses in the product's settings. The checks share no state and none relies on
 * another having run. An error marks a value or gap that breaks the element; a warning marks
 * content that still runs with something adjusted or out of reach.
 */
#include "interface/InterfaceChecks.h"

#include <exception>
#include <string>

#include "interface/CapitolInterface.h"
#include "interface/CuprinsCanvas.h"
#include "interface/DificultySelector.h"
#include "interface/InterfaceIndicator.h"
#include "interface/MainInterface.h"
#include "interface/MessageBox.h"
#include "interface/ResolutionControl.h"
#include "interface/SettingsCanvas.h"
#include "interface/SiteButton.h"
#include "interface/TextLinkHandler.h"
#include "startup/StringUtils.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;

namespace {

bool webAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

void checkSlider(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // Absent ends count as 0 and 1, so a slider that gives only minValue 1 has the range 1 to 1
    // and is reported as empty.
    const double lo = c.number("minValue", 0), hi = c.number("maxValue", 1);
    if (lo >= hi) {
        report.error(c.file, c.object, c.field + ".maxValue",
                     "the slider's range is empty: maxValue is not above minValue");
        // With an empty range there are no ends to compare the value with, so one mistake gives
        // one report.
        return;
    }
    // A missing value takes the lower end and never warns. Both ends are allowed: in 0 to 1, a
    // value of 1 passes and 1.2 warns.
    const double v = c.number("value", lo);
    if (v < lo || v > hi)
        report.warning(c.file, c.object, c.field + ".value", "outside [minValue, maxValue]; it starts at the nearest end");
}

void checkUiText(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    if (c.number("fontSize", 32) < 1) report.error(c.file, c.object, c.field + ".fontSize", "a font size is at least 1");
    // Each missing size is replaced by its default before the comparison, so a text with only
    // minSize 70 is held against 60 and reported. Equal sizes pass, as they leave one size to
    // choose.
    if (c.number("minSize", 10) > c.number("maxSize", 60))
        report.error(c.file, c.object, c.field + ".minSize", "minSize is above maxSize: best fit has no size to choose");
}

void checkCanvas(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // Only an array of exactly two numbers is judged; a value of another shape passes through this
    // check without a report.
    if (const Json* r = c.member("referenceResolution"); r && r->is_array() && r->size() == 2 && (*r)[0].is_number() &&
                                                          (*r)[1].is_number()) {
        const double w = (*r)[0].get<double>(), h = (*r)[1].get<double>();
        // The pair is exempt only when both sides are 0. With [0, 720] the exemption does not
        // apply and the zero width is an error.
        const bool unset = w == 0 && h == 0;
        if (!unset && (w <= 0 || h <= 0))
            report.error(c.file, c.object, c.field + ".referenceResolution",
                         "both sides are above 0 (or both 0 for the product's reference resolution)");
    }
}

void SettingsCanvas::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const Json* buttons = c.member("qualityButtons");
    // A missing member and one that is not an array both count as 0 buttons, so the single test
    // below covers them and a wrong count.
    const std::size_t n = buttons && buttons->is_array() ? buttons->size() : 0;
    if (n != 2)
        report.error(c.file, c.object, c.field + ".qualityButtons",
                     "two buttons (lower, raise the quality level), found " + std::to_string(n));
    for (const char* required : {"closeButton", "applyButton"})
        if (!c.member(required))
            report.error(c.file, c.object, c.field + "." + required, "missing: the canvas could not be closed");
}

void ResolutionControl::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // The list may be left out: without it only the two buttons are checked.
    if (const Json* sizes = c.member("sizes"); sizes && sizes->is_array())
        for (std::size_t i = 0; i < sizes->size(); ++i) {
            const Json& size = (*sizes)[i];
            // Stays false for an entry that is not a string, that the parser rejects by throwing,
            // or that has a side of 0 or less. All three end in the same error, which is why the
            // catch block is empty. Positions count from 0, so a bad third entry is reported as
            // sizes[2].
            bool good = false;
            if (size.is_string()) try {
                    const auto r = VetraUtils::Common::StringUtils::stringToResolution(size.get<std::string>());
                    good = r.width > 0 && r.height > 0;
                } catch (const std::exception&) {
                }
            if (!good)
                report.error(c.file, c.object, c.field + ".sizes[" + std::to_string(i) + "]",
                             "not a size: width \"x\" height, as \"1280x720\"");
        }
    const Json* buttons = c.member("buttons");
    const std::size_t n = buttons && buttons->is_array() ? buttons->size() : 0;
    if (n != 2)
        report.error(c.file, c.object, c.field + ".buttons", "two buttons (smaller, larger), found " + std::to_string(n));
}

void MessageBox::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // Each absent name gets its own error, so a box without two of them is reported twice.
    for (const char* required : {"yesButton", "noButton", "okButton", "textField"})
        if (!c.member(required))
            report.error(c.file, c.object, c.field + "." + required,
                         "missing: a message box ends only through its buttons");
}

void CuprinsCanvas::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    if (!c.member("closeButton")) report.error(c.file, c.object, c.field + ".closeButton", "missing: the canvas could not be closed");
}

void MainInterface::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    if (!c.member("autoPlayButton")) report.error(c.file, c.object, c.field + ".autoPlayButton", "missing");
    // The canvases are the standard ones unless named; only null takes one away.
    auto setToNone = [&](const char* name) {
        // An absent key gives no pointer, while a key written as null gives a pointer to a null
        // value. Only the second counts as taking the canvas away.
        const Json* m = c.member(name);
        return m && m->is_null();
    };
    if (setToNone("messageBox"))
        report.warning(c.file, c.object, c.field + ".messageBox",
                       "none: a resolution change cannot be asked about (leave it out for the standard one)");
    // This warning and the next exclude each other. A button with settingsCanvas set to null is
    // reported here; a named canvas without a button is reported below. With both left out,
    // neither speaks.
    const Json* button = c.member("settingsButton");
    if (button && !button->is_null() && setToNone("settingsCanvas"))
        report.warning(c.file, c.object, c.field + ".settingsCanvas",
                       "none: the settings button opens nothing (leave it out for the standard canvas)");
    if ((!button || button->is_null()) && c.member("settingsCanvas") && !setToNone("settingsCanvas"))
        report.warning(c.file, c.object, c.field + ".settingsButton",
                       "missing: the settings canvas named here cannot be opened");
}

void SiteButton::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // A url that is absent, not a string or empty is passed over; only a string with content has
    // to be an address.
    if (const Json* url = c.member("url"); url && url->is_string() && !url->get<std::string>().empty() &&
                                             !webAddress(url->get<std::string>()))
        report.error(c.file, c.object, c.field + ".url", "not a web address (http:// or https://)");
}

void TextLinkHandler::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    // The key is upper case here, unlike the "url" of SiteButton, and the lookup has to use the
    // same spelling.
    if (const Json* url = c.member("URL"); url && url->is_string() && !url->get<std::string>().empty() &&
                                             !webAddress(url->get<std::string>()))
        report.error(c.file, c.object, c.field + ".URL", "not a web address (http:// or https://)");
}

void CapitolInterface::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const Json* roots = c.member("capitols");
    // The order matters: the pointer is tested before it is used, and the type before the size.
    // Absent, not an array and empty all give the same error.
    if (!roots || !roots->is_array() || roots->empty())
        report.error(c.file, c.object, c.field + ".capitols", "no chapter roots: the screen has no elements to show");
    for (const char* required : {"backButton", "playButton", "indicator"})
        if (!c.member(required)) report.error(c.file, c.object, c.field + "." + required, "missing");
}

void InterfaceIndicator::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    const Json* marks = c.member("indicators");
    const std::size_t n = marks && marks->is_array() ? marks->size() : 0;
    // The marks are told apart by position, so a third one is as much an error as a missing one.
    if (n != 2)
        report.error(c.file, c.object, c.field + ".indicators",
                     "two marks (lesson, game), found " + std::to_string(n));
}

void DificultySelector::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    for (const char* required : {"medieButton", "mareButton"})
        if (!c.member(required))
            report.error(c.file, c.object, c.field + "." + required, "missing: that difficulty cannot be chosen");
}

void addInterfaceChecks(ContentChecker& checker) {
    // The lambda captures nothing and reads the settings from the checker it is handed when it
    // runs, not at registration.
    checker.addProductCheck([](ContentChecker& checker, ContentReport& report) {
        const auto& settings = checker.product().settings();
        // An absent key is accepted. A present one must be a string with a web scheme, so an empty
        // text is an error here, unlike in the url checks above. The type is tested first because
        // get would throw on a value that is not a string.
        for (const char* key : {"siteUrl", "supportUrl"})
            if (auto it = settings.find(key); it != settings.end() && (!it->is_string() || !webAddress(it->get<std::string>())))
                report.error("product.json", "", key, "not a web address (http:// or https://)");
    });
}
