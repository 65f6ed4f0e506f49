// The JSON document model, its text form, the strict parser and the record serializer.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonParser.h"
#include "platform/json/JsonRecord.h"
#include "platform/json/TextForm.h"

using namespace platform;
using namespace platform::json;

// ---- text forms of values -----------------------------------------------------------------------

TEST(TextForm, FloatsInShortestSinglePrecisionForm) {
    // The table pins where the exponent form begins: 0.0001 is written out, 0.00001 becomes 1E-05.
    // Size alone does not decide it, since 1e7 is written 1E+07 while the larger 16777216 keeps
    // its digits. Exponents carry a sign and at least two digits. The literal 1.5e-45f rounds to
    // the smallest float above zero, for which the single digit in 1E-45 is enough.
    const std::pair<float, const char*> cases[] = {
        {0.126f, "0.126"},
        {1.0f, "1"},
        {0.7f, "0.7"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {123.456f, "123.456"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.5e-45f, "1E-45"},
        {0.33333334f, "0.33333334"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(floatText(value), text) << text;
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(floatText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(TextForm, FloatTextReadsBackAsTheSameFloat) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; ++i) {
        const auto bits = static_cast<std::uint32_t>(rng());
        const float value = std::bit_cast<float>(bits);
        // Random bits also form infinities and NaNs. Many NaN bit patterns share the one text NaN,
        // so their bits could not be restored from it.
        if (!std::isfinite(value)) continue;
        const auto back = tryParseFloat(floatText(value));
        ASSERT_TRUE(back.has_value()) << floatText(value);
        // Comparing bits rather than values keeps -0 and 0 apart, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << floatText(value);
    }
    // Adding 0.001f again and again piles up rounding error, so the loop also meets values near
    // the short decimals that need more digits.
    for (float v = 0.0f; v <= 1.0f; v += 0.001f) {
        ASSERT_EQ(tryParseFloat(floatText(v)), v);
    }
}

TEST(TextForm, DoublesInShortestForm) {
    EXPECT_EQ(doubleText(0.1), "0.1");
    EXPECT_EQ(doubleText(1e14), "100000000000000");
    // Doubles change to the exponent form at 1e15, later than floats, which already use it for
    // 1e7.
    EXPECT_EQ(doubleText(1e15), "1E+15");
    EXPECT_EQ(doubleText(0.126), "0.126");
    // The sum is not the double nearest to 0.3, so its text needs 17 digits to read back as the
    // same value.
    EXPECT_EQ(tryParseDouble(doubleText(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(TextForm, TruthValuesForLogs) {
    // Capitalised here, unlike the lower-case true and false that setBool stores in a document.
    EXPECT_EQ(boolText(true), "True");
    EXPECT_EQ(boolText(false), "False");
}

TEST(TextForm, Int32Parsing) {
    EXPECT_EQ(tryParseInt32("42"), 42);
    // Blanks around the number are skipped, tabs included, but a blank between digits is refused
    // below.
    EXPECT_EQ(tryParseInt32(" 42\t"), 42);
    EXPECT_EQ(tryParseInt32("+7"), 7);
    EXPECT_EQ(tryParseInt32("-1"), -1);
    EXPECT_EQ(tryParseInt32("-0"), 0);
    EXPECT_EQ(tryParseInt32("007"), 7);
    EXPECT_EQ(tryParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(tryParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // The refused texts include the first value past each end of the range, doubled signs, a
    // fraction, a hexadecimal prefix and trailing letters. The whole text has to be a number: 12a
    // does not give 12.
    for (const char* bad :
         {"", " ", "2147483648", "-2147483649", "1.0", "+-1", "-+1", "0x10", "12a", "a", "1 2", "--1"})
        EXPECT_FALSE(tryParseInt32(bad).has_value()) << bad;
    EXPECT_EQ(tryParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(tryParseInt64("9223372036854775808").has_value());
}

TEST(TextForm, RealAndTruthParsing) {
    EXPECT_EQ(tryParseFloat("0.126"), 0.126f);
    EXPECT_EQ(tryParseFloat(" 1E-05 "), 1e-5f);
    EXPECT_EQ(tryParseFloat("+.5"), 0.5f);
    EXPECT_EQ(tryParseFloat("-3"), -3.0f);
    EXPECT_EQ(tryParseFloat("1e3"), 1000.0f);
    // A number too large for a float parses to infinity and one too small to zero, so a result
    // alone does not prove the value fitted. Record reading is stricter and refuses 1e39 for a
    // float field.
    EXPECT_EQ(tryParseFloat("1e60"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(tryParseFloat("1e-60"), 0.0f);
    EXPECT_EQ(tryParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*tryParseFloat("NaN")));
    // The decimal comma is refused, as are a second point, a hexadecimal float and an exponent
    // without digits.
    for (const char* bad : {"", "abc", "1,5", "1.5.2", "--1", "0x1p3", "1e"})
        EXPECT_FALSE(tryParseFloat(bad).has_value()) << bad;
    EXPECT_EQ(tryParseBool("true"), true);
    EXPECT_EQ(tryParseBool(" False "), false);
    EXPECT_EQ(tryParseBool("TRUE"), true);
    // Letter case does not matter, but the words do: 1 and yes give no value rather than true.
    EXPECT_FALSE(tryParseBool("1").has_value());
    EXPECT_FALSE(tryParseBool("yes").has_value());
}

// ---- document model and text form -----------------------------------------------------------------

TEST(JsonNode, TextFormHasACommaAndASpaceBetweenMembers) {
    auto doc = Node::makeObject();
    (*doc)["A"].setInt(1);
    (*doc)["B"].setBool(true);
    // The number and the truth value come out in quotes because the typed setters store text.
    // Members are separated by a comma and a space, with no space after the colon.
    EXPECT_EQ(doc->toString(), R"({"A":"1", "B":"true"})");
    EXPECT_EQ(Node::makeObject()->toString(), "{}");
}

TEST(JsonNode, TypedWritesStoreStrings) {
    auto doc = Node::makeObject();
    (*doc)["I"].setInt(-5);
    (*doc)["F"].setFloat(0.126f);
    (*doc)["G"].setFloat(1.0f);
    (*doc)["T"].setBool(false);
    (*doc)["S"].setValue("1920x1080");
    EXPECT_EQ(doc->toString(), R"({"I":"-5", "F":"0.126", "G":"1", "T":"false", "S":"1920x1080"})");
    for (const auto& [key, node] : doc->members()) EXPECT_TRUE(node->isString()) << key;
}

TEST(JsonNode, MembersKeepTheOrderTheyWereAddedInAndReplacementKeepsItsPlace) {
    auto doc = Node::makeObject();
    (*doc)["B"].setValue("1");
    (*doc)["A"].setValue("2");
    (*doc)["C"].setValue("3");
    (*doc)["B"].setValue("4");
    // set() on an existing key swaps the node and keeps the place, as writing through [] does: A
    // stays second although it was replaced last.
    doc->set("A", Node::makeString("5"));
    EXPECT_EQ(doc->keys(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(doc->toString(), R"({"B":"4", "A":"5", "C":"3"})");
    // The result tells whether a member was there to remove, so the second call returns false and
    // does not throw.
    EXPECT_TRUE(doc->remove("A"));
    EXPECT_FALSE(doc->remove("A"));
    EXPECT_EQ(doc->toString(), R"({"B":"4", "C":"3"})");
}

TEST(JsonNode, TypedReadsParseTheText) {
    // Mixes quoted values with bare ones, because the typed reads have to work on the text of
    // either: "12" and 7 both read as integers.
    auto doc = parse(
        R"({"s":"12", "n":7, "f":"0.5", "b":"True", "x":"abc", "neg":-3, "fl":2.25, "t":true, "o":{}})");
    EXPECT_EQ((*doc)["s"].asInt(), 12);
    EXPECT_EQ((*doc)["n"].asInt(), 7);
    EXPECT_EQ((*doc)["neg"].asInt(), -3);
    EXPECT_FLOAT_EQ((*doc)["f"].asFloat(), 0.5f);
    EXPECT_FLOAT_EQ((*doc)["fl"].asFloat(), 2.25f);
    // The text 2.25 fails as an integer and gives 0; it is not cut down to 2.
    EXPECT_EQ((*doc)["fl"].asInt(), 0);  // not an integer text
    EXPECT_TRUE((*doc)["b"].asBool());
    EXPECT_TRUE((*doc)["t"].asBool());
    EXPECT_EQ((*doc)["x"].asInt(), 0);
    EXPECT_FALSE((*doc)["x"].asBool());
    EXPECT_FLOAT_EQ((*doc)["x"].asFloat(), 0.0f);
    // An object has no number to read, so the result is the same 0 that unreadable text gives.
    EXPECT_EQ((*doc)["o"].asInt(), 0);
    EXPECT_EQ((*doc)["s"].value(), "12");
    EXPECT_EQ((*doc)["n"].value(), "7");
}

TEST(JsonNode, PlaceholderReadAsTextAddsNothing) {
    auto doc = Node::makeObject();
    // Indexing a key that is not there yields a placeholder that remembers where it would go. The
    // document stays unchanged until something is written through it or it is read as a number or
    // truth value.
    auto m = (*doc)["missing"];
    EXPECT_FALSE(m.exists());
    EXPECT_EQ(m.value(), "");
    EXPECT_EQ(m.toString(), "");
    EXPECT_FALSE(doc->has("missing"));
    EXPECT_EQ(doc->toString(), "{}");
}

TEST(JsonNode, PlaceholderReadAsNumberOrTruthValueAddsTheMember) {
    auto doc = Node::makeObject();
    // A numeric or truth read of a missing member writes the zero value into the document. Such a
    // read is therefore not free of side effects: three reads leave three members behind, in the
    // order they were read.
    EXPECT_EQ((*doc)["I"].asInt(), 0);
    EXPECT_EQ((*doc)["F"].asFloat(), 0.0f);
    EXPECT_FALSE((*doc)["B"].asBool());
    EXPECT_EQ(doc->toString(), R"({"I":"0", "F":"0", "B":"false"})");
}

TEST(JsonNode, PlaceholderWrittenAddsTheMemberAtTheEnd) {
    auto doc = parse(R"({"A":"1"})");
    auto m = (*doc)["Z"];
    m.setFloat(0.7f);
    EXPECT_TRUE(m.exists());
    // The placeholder turned into the real member at the first write, so this one replaces 0.7
    // with 3 in place and adds no second Z.
    m.setInt(3);  // now the member's own node
    EXPECT_EQ(doc->toString(), R"({"A":"1", "Z":"3"})");
    (*doc)["Y"] = Node::makeString("y");
    EXPECT_EQ(doc->toString(), R"({"A":"1", "Z":"3", "Y":"y"})");
}

TEST(JsonNode, NodesAreShared) {
    auto defaults = Node::makeObject();
    (*defaults)["A"].setInt(1);
    auto content = Node::makeObject();
    // Both documents now hold the same node, not two equal ones. A typed write changes that node
    // itself, which is why writing 2 through content also shows in defaults.
    content->set("A", defaults->get("A"));
    (*content)["A"].setInt(2);
    EXPECT_EQ((*defaults)["A"].asInt(), 2);
    EXPECT_EQ(content->get("A"), defaults->get("A"));
    // clone() gives the copy nodes of its own, so writing 3 into it leaves the 2 in content alone.
    // Use it wherever defaults must not change along with a document built from them.
    auto copy = content->clone();
    (*copy)["A"].setInt(3);
    EXPECT_EQ((*content)["A"].asInt(), 2);
}

TEST(JsonNode, MemberOfAMissingMemberAddsNothing) {
    auto doc = parse(R"({"file1":{"name":"a.mp4","size":"12"}})");
    EXPECT_EQ((*doc)["file1"]["name"].value(), "a.mp4");
    EXPECT_EQ((*doc)["file1"]["size"].asInt64(), 12);
    EXPECT_EQ((*doc)["file2"]["name"].value(), "");
    // A number read adds a missing member only when its parent exists. Here file2 is itself a
    // placeholder, so the result is 0 and neither level is created.
    EXPECT_EQ((*doc)["file2"]["size"].asInt64(), 0);
    EXPECT_FALSE(doc->has("file2"));
}

TEST(JsonNode, EscapesStringsSoTheyParseBack) {
    auto doc = Node::makeObject();
    // Covers the short escapes, a control character that has none, and text that must pass through
    // untouched. The space after \x01 also ends the hexadecimal escape in the C++ literal.
    const std::string nasty = "q\" b\\ n\n r\r t\t b\b f\f c\x01 / ăâîșț €";
    (*doc)["k\"ey"].setValue(nasty);
    const std::string text = doc->toString();
    EXPECT_EQ(text, "{\"k\\\"ey\":\"q\\\" b\\\\ n\\n r\\r t\\t b\\b f\\f c\\u0001 / ăâîșț €\"}");
    EXPECT_EQ((*parse(text))["k\"ey"].value(), nasty);
}

TEST(JsonNode, OtherKindsInTheTextForm) {
    auto doc = parse(R"({"n":1.50, "t":true, "z":null, "a":[1,"x",[]], "o":{"p":{}}})");
    // A bare number keeps its source text, so 1.50 does not shrink to 1.5, and bare values stay
    // unquoted. Array items are separated like members, by a comma and a space.
    EXPECT_EQ(doc->toString(), R"({"n":1.50, "t":true, "z":null, "a":[1, "x", []], "o":{"p":{}}})");
    EXPECT_EQ(doc->get("a")->size(), 3u);
    EXPECT_EQ(doc->get("a")->at(1)->value(), "x");
    EXPECT_THROW(doc->get("a")->at(3), std::out_of_range);
    // Only the right kind of node accepts members: calling set() on a string throws and does not
    // turn it into an object.
    EXPECT_THROW(Node::makeString("x")->set("k", Node::makeNull()), std::logic_error);
}

// ---- strict parser ---------------------------------------------------------------------------------

TEST(JsonParser, RefusesWhatIsNotJson) {
    // Each entry breaks one rule or stands for input that is no JSON at all. Among them are single
    // quotes, trailing commas, comments, NaN, an unknown escape, a raw control character in a
    // string, a lone UTF-8 lead byte, a second document after the first, and a leading zero.
    const char* bad[] = {"",
                         " ",
                         "{",
                         "{'a':1}",
                         R"({"a":1,})",
                         R"([1,2,])",
                         "// comment\n{}",
                         "/* c */ {}",
                         "NaN",
                         "{\"a\":NaN}",
                         "{\"a\":\"\\x\"}",
                         "{\"a\":\"\x01\"}",
                         "{\"a\":\"\xC3\"}",
                         "{} {}",
                         "{a:1}",
                         "uWahnf/h+RgVykNn/OMKjAULNdQKCEfI",
                         "Zm9vYmFy",
                         "01",
                         "tru",
                         "\xEF\xBF\xBD{}"};
    for (const char* text : bad) {
        // isValid() and parse() have to agree on every text, the first by returning false and the
        // second by throwing.
        EXPECT_FALSE(isValid(text)) << text;
        EXPECT_THROW(parse(text), ParseError) << text;
    }
}

TEST(JsonParser, AcceptsJsonAndOurOwnTextForm) {
    // A leading byte order mark and blanks around the document are allowed, and the top level may
    // be a plain value such as 12 or null.
    for (const char* text : {"{}", " {\"A\":\"1\", \"B\":\"true\"} \n", "[]", "\"x\"", "12", "-0.5e3", "true",
                             "null", "\xEF\xBB\xBF{\"a\":1}", "{\"\\u0103\":\"\\ud83d\\ude00\"}"})
        EXPECT_TRUE(isValid(text)) << text;
    EXPECT_EQ((*parse("{\"\\u0103\":\"\\ud83d\\ude00\"}"))["ă"].value(), "😀");
}

TEST(JsonParser, ADuplicateMemberKeepsItsFirstPlaceAndItsLastValue) {
    // The second a overwrites the value 1 with 3 but keeps the first position, just as a repeated
    // write through [] would.
    EXPECT_EQ(parse(R"({"a":"1","b":"2","a":"3"})")->toString(), R"({"a":"3", "b":"2"})");
}

TEST(JsonParser, NestingIsBounded) {
    // Builds balanced brackets, for example [[]] for depth 2, so depth is the only thing that can
    // be wrong with the text.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(isValid(nested(kMaxDepth)));
    EXPECT_FALSE(isValid(nested(kMaxDepth + 1)));
    // Input far beyond the cap must end in the same plain refusal. A recursive parser without a
    // bound could run out of stack on it.
    EXPECT_FALSE(isValid(nested(100000)));
}

TEST(JsonParser, TextFormRoundTrips) {
    const std::string text = R"({"RESOLUTION":"1920x1080", "BACKGROUND_VOLUME":"0.126", "SFX_VOLUME":"0.7"})";
    // Gives back the very same text only because the input already uses the separators that
    // toString() writes; other spacing would be normalised.
    EXPECT_EQ(parse(text)->toString(), text);
}

// ---- record serializer -------------------------------------------------------------------------------

namespace {

// The default of y is not zero on purpose of the tests below: a missing y that reads as 0 can be
// told apart from one that kept its -3.5.
struct Position {
    float x = 0, y = -3.5f, z = 0;
    // Pairs each JSON name with a pointer to its member. The order of the tuple is the order of
    // the written text, so moving an entry changes the output.
    static constexpr auto jsonFields() {
        return std::tuple{field("x", &Position::x), field("y", &Position::y), field("z", &Position::z)};
    }
};

// Records hold the number, not the name: WARNING is written as 4, so changing a value changes what
// stored records mean.
enum class Level { EMERGENCY = 0, WARNING = 4, DEBUG = 7 };

struct Entry {
    std::string uuid;
    std::vector<std::string> tags;
    Level level = Level::DEBUG;
    std::int64_t timestamp = 0;
    bool flag = false;
    double ratio = 0;
    static constexpr auto jsonFields() {
        return std::tuple{field("uuid", &Entry::uuid),   field("tags", &Entry::tags),
                          field("level", &Entry::level), field("timestamp", &Entry::timestamp),
                          field("flag", &Entry::flag),   field("ratio", &Entry::ratio)};
    }
};

// Combines text, a nested record, numbers and a list of records. The nested type is written with a
// leading :: because the member of the same name would otherwise hide it.
struct Config {
    std::string Text = "default text";
    ::Position Position;
    int FontSize = 11;
    float Width = 16;
    std::vector<Entry> Entries;
    static constexpr auto jsonFields() {
        return std::tuple{field("Text", &Config::Text), field("Position", &Config::Position),
                          field("FontSize", &Config::FontSize), field("Width", &Config::Width),
                          field("Entries", &Config::Entries)};
    }
};

}  // namespace

TEST(JsonRecord, WritesCompactJsonInDeclarationOrder) {
    Config c;
    // The values follow the declaration order of Entry's members, so reordering those breaks this
    // line. The quote inside the second tag checks escaping in lists.
    c.Entries.push_back(Entry{"u-1", {"FILE", "x\"y"}, Level::WARNING, 1700000000, true, 0.25});
    EXPECT_EQ(
        toJsonRecord(c),
        R"({"Text":"default text","Position":{"x":0,"y":-3.5,"z":0},"FontSize":11,"Width":16,)"
        R"("Entries":[{"uuid":"u-1","tags":["FILE","x\"y"],"level":4,"timestamp":1700000000,"flag":true,"ratio":0.25}]})");
    Position p{0.126f, 1e-7f, 0};
    // Floats use the same shortest form as floatText(), exponent included, but stand without
    // quotes, unlike those in a document built by the typed setters.
    EXPECT_EQ(toJsonRecord(p), R"({"x":0.126,"y":1E-07,"z":0})");
}

TEST(JsonRecord, ReadsBackWhatItWrites) {
    Config c;
    c.Text = "Vă rugăm\nsă așteptați!";
    c.Position = {1.5f, -2.25f, 0.126f};
    c.Width = -0.0f;  // "-0" would read back as the whole number 0
    c.Entries.push_back(Entry{"id", {"a"}, Level::EMERGENCY, -5, true, -0.0});
    const auto back = fromJsonRecord<Config>(toJsonRecord(c));
    ASSERT_TRUE(back);
    // The records have no equality operator, so their texts are compared instead.
    EXPECT_EQ(toJsonRecord(*back), toJsonRecord(c));
    // Zero and minus zero compare equal, so only the sign bit shows that the sign survived, here
    // for a float and below for a double inside a list.
    EXPECT_TRUE(std::signbit(back->Width));
    EXPECT_TRUE(std::signbit(back->Entries.at(0).ratio));
}

TEST(JsonRecord, MissingMembersAreZeroNotTheBuiltInDefaults) {
    // The unknown member is skipped, whatever its value, and does not make the record fail.
    const auto c = fromJsonRecord<Config>(R"({"FontSize":20, "Unknown":[1,2]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Text, "");
    EXPECT_EQ(c->FontSize, 20);
    EXPECT_EQ(c->Width, 0.0f);
    // Position is absent as a whole, yet its y is 0 and not -3.5: the built-in defaults do not
    // reach into nested records either.
    EXPECT_EQ(c->Position.y, 0.0f);
    EXPECT_TRUE(c->Entries.empty());
    const auto p = fromJsonRecord<Position>(R"({"x":2})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->y, 0.0f);
}

TEST(JsonRecord, GivesNothingForTextThatIsNotARecord) {
    std::string error;
    // The error text is an optional output; the calls below leave it out.
    EXPECT_FALSE(fromJsonRecord<Config>("not json", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fromJsonRecord<Config>("[1]"));
    // Types are not converted: a quoted 20 is refused for an integer field, although a document
    // node would read the same text as 20.
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"FontSize":"20"})"));
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"FontSize":2.5})"));
    // The value is above 2147483647, the largest 32-bit integer, and must fail rather than wrap
    // around.
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"FontSize":3000000000})"));
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"Position":[0,0,0]})"));
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"Text":5})"));
    // What counts for an integer field is the value, not the spelling: 2.0 is whole and accepted,
    // 2.5 above is not.
    const auto whole = fromJsonRecord<Config>(R"({"FontSize":2.0, "Width":3})");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->FontSize, 2);
    EXPECT_EQ(whole->Width, 3.0f);
}

TEST(JsonRecord, RefusesNumbersBeyondAFieldsRangeAndNestingBeyondTheCap) {
    // Read as an infinity, this would be written as null and read back as 0.
    std::string error;
    // The largest float is about 3.4028e38, so 1e39 does not fit, nor does -3.5e38 below, while
    // 3.4e38 just does.
    EXPECT_FALSE(fromJsonRecord<Position>(R"({"x":1e39})", &error));
    EXPECT_NE(error.find("beyond its range"), std::string::npos) << error;
    EXPECT_FALSE(fromJsonRecord<Position>(R"({"y":-3.5e38})"));
    EXPECT_TRUE(fromJsonRecord<Position>(R"({"x":3.4e38})"));
    // A double field has its own limit, near 1.8e308, and the check also applies inside a list of
    // records.
    EXPECT_FALSE(fromJsonRecord<Config>(R"({"Entries":[{"ratio":1e400}]})"));
    // Entries expects a list, so the brackets begin where one is allowed and the depth check is
    // what has to stop the read.
    const std::string deep = R"({"Entries":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    EXPECT_FALSE(fromJsonRecord<Config>(deep, &error));
    EXPECT_NE(error.find("nesting deeper than 512"), std::string::npos) << error;
}

TEST(JsonDocument, NestingIsBoundedAndBracketsInTextsDoNotCount) {
    const auto nested = [](std::size_t depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    const std::size_t limit = platform::json::kMaxDepth;
    EXPECT_NO_THROW(platform::json::parseDocument(nested(limit), "ok.json"));
    // The text holds an escaped quote followed by more brackets. A scan that took that quote for
    // the end of the string would count those brackets and refuse a document that is exactly at
    // the limit.
    EXPECT_NO_THROW(platform::json::parseDocument(nested(limit, R"("[[[[\"[[")"), "texts.json"));
    for (const std::string& text : {nested(limit + 1), nested(limit + 1, R"("]]]]")"), nested(100000)}) {
        try {
            platform::json::parseDocument(text, "deep.json");
            // Reached only when parseDocument() accepted the text; without it, a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "accepted " << text.size() << " bytes nested too deep";
        } catch (const platform::json::DocumentError& e) {
            // The name given to parseDocument() has to appear in the message, so that a reader
            // knows which document failed.
            EXPECT_NE(std::string(e.what()).find("deep.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nesting deeper than"), std::string::npos) << e.what();
        }
    }
    // A fault the quick pass lets through is still named where it is.
    try {
        // The brackets are balanced and shallow, so only the cut-off literal is wrong. The pointer
        // names it step by step: member objects, item 0, member x.
        platform::json::parseDocument(R"({"objects": [{"id": "a", "x": tru}]})", "bad.json");
        ADD_FAILURE() << "accepted a bad literal";
    } catch (const platform::json::DocumentError& e) {
        EXPECT_EQ(e.pointer(), "/objects/0/x") << e.what();
    }
}
