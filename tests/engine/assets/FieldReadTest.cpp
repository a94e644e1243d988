// Reading each field type from designer JSON, and the exact message for each
// way a value can be wrong.

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/assets/Serialize.h"

namespace engine {
namespace {

// Test records name their members to a visitor in a Fields template; ReadRecord fills them from
// parsed JSON and WriteJson turns them back into JSON. Problems gather in a ReadContext instead of
// stopping the read, each with its file, JSON pointer and reason. The main tables put a fragment
// of JSON into a whole object, read it into a fresh record and compare all messages, so one error
// too many fails a case just as a wrong one does. The tests that call ParseDesignerJson look at
// the step before that, from text to JSON.
enum class Shape { Circle, Box, Star = 5 };
// These names are what "Form" accepts and what its messages list. Numbers are accepted too, but
// only those of a listed value: Star is 5, so 5 reads and 2, in the gap after Box, is refused.
ENGINE_ENUM_NAMES(Shape, Circle, Box, Star)

enum class Unnamed : unsigned char { A, B };

struct Inner {
    int Count = 0;
    float Delay = 0.5f;
    template <class V>
    void Fields(V& v)
    {
        v("Count", Count, AtLeast(0));
        // Above(0) shuts out 0 itself, where AtLeast(0) lets it in: a Delay of 0 gives "must be >
        // 0, got 0".
        v("Delay", Delay, Above(0));
    }
};

struct Sample {
    bool Flag = false;
    int Count = 1;
    unsigned char Small = 0;
    float Speed = 2.0f;
    std::string Label = "x";
    Shape Form = Shape::Circle;
    // Unnamed has no ENGINE_ENUM_NAMES line, so it reads as a plain integer: 1 becomes B, while
    // the text "B" is refused with "expected an integer".
    Unnamed Raw = Unnamed::A;
    Vector2 Size;
    Vector3 Offset;
    Quaternion Turn;
    Color Tint;
    Curve Ease;
    std::vector<int> Counts;
    std::vector<float> Weights;
    Inner Nested;
    std::vector<Inner> Items;
    float Lifetime = 1.0f;
    std::string Must;

    template <class V>
    void Fields(V& v)
    {
        // The unknown-field message lists names in the order of these calls. Adding, moving or
        // renaming one means changing both full lists in the bad cases below.
        v("Flag", Flag);
        v("Count", Count);
        v("Small", Small);
        v("Speed", Speed);
        v("Label", Label);
        v("Form", Form);
        v("Raw", Raw);
        v("Size", Size);
        v("Offset", Offset);
        v("Turn", Turn);
        v("Tint", Tint);
        v("Ease", Ease);
        v("Counts", Counts);
        v("Weights", Weights, AtLeast(0));
        v("Nested", Nested);
        v("Items", Items);
        v("Lifetime", Lifetime);
        // With no name given, the problem is reported at the field visited just before, here
        // /Lifetime, so this line has to stay right after it. The rule is skipped when that field
        // failed to read.
        v.Check(Lifetime > 0, "must be > 0");
        v("Must", Must, Required);
        // The field is named because Must was visited in between. The rule looks at two fields, so
        // both have to be read by now: 101 with Flag false is reported at /Count, and 101 with
        // Flag true passes.
        v.Check("Count", Count <= 100 || Flag, "may exceed 100 only with Flag");
    }
};

// The text goes straight to Json::parse, so the duplicate-key and size checks of ParseDesignerJson
// take no part. out holds whatever did read, even when errors are returned.
AssetErrors Read(std::string_view text, Sample& out)
{
    ReadContext context("assets/shooters/ring.json", nullptr);
    ReadRecord(Json::parse(text), out, context);
    return context.TakeErrors();
}

// Puts one message on each line, so that a whole list can be compared with a single expected
// string: a second error adds a line and breaks the match, and no errors give an empty result.
std::string Joined(const AssetErrors& errors)
{
    std::string out;
    for (const AssetError& e : errors) {
        if (!out.empty()) out += "\n";
        out += e.what();
    }
    return out;
}

struct GoodCase {
    const char* json; // fields besides "Must"
    std::function<bool(const Sample&)> holds;
};

TEST(AssetFieldRead, EachFieldTypeReadsItsValues)
{
    // Shorter lists are filled up: two numbers leave z at 0, and three colour channels leave alpha
    // at 1. Three numbers for Turn are Euler angles in degrees: 90 about z carries up, (0, 1, 0),
    // to (-1, 0, 0), compared by distance because of rounding. Four numbers are a quaternion,
    // scaled to length 1, so (0, 0, 2, 0) becomes (0, 0, 1, 0).
    const GoodCase cases[] = {
        {R"("Flag": true)", [](const Sample& s) { return s.Flag; }},
        {R"("Count": -7)", [](const Sample& s) { return s.Count == -7; }},
        {R"("Count": 3.0)", [](const Sample& s) { return s.Count == 3; }},
        {R"("Small": 255)", [](const Sample& s) { return s.Small == 255; }},
        {R"("Speed": 1.5)", [](const Sample& s) { return s.Speed == 1.5f; }},
        {R"("Speed": 4)", [](const Sample& s) { return s.Speed == 4.0f; }},
        {R"("Speed": "inf")", [](const Sample& s) { return std::isinf(s.Speed) && s.Speed > 0; }},
        {R"("Speed": "-inf")", [](const Sample& s) { return std::isinf(s.Speed) && s.Speed < 0; }},
        {R"("Label": "第1波")", [](const Sample& s) { return s.Label == "第1波"; }},
        {R"("Form": "Box")", [](const Sample& s) { return s.Form == Shape::Box; }},
        {R"("Form": 5)", [](const Sample& s) { return s.Form == Shape::Star; }},
        {R"("Raw": 1)", [](const Sample& s) { return s.Raw == Unnamed::B; }},
        {R"("Size": [1, 2.5])", [](const Sample& s) { return s.Size == Vector2(1, 2.5f); }},
        {R"("Offset": [1, 2])", [](const Sample& s) { return s.Offset == Vector3(1, 2, 0); }},
        {R"("Offset": [1, 2, "-inf"])", [](const Sample& s) { return s.Offset.x == 1 && std::isinf(s.Offset.z); }},
        {R"("Turn": [0, 0, 90])",
         [](const Sample& s) { return Vector3::Distance(s.Turn * Vector3::Up(), Vector3(-1, 0, 0)) < 1e-5f; }},
        {R"("Turn": [0, 0, 2, 0])", [](const Sample& s) { return s.Turn == Quaternion(0, 0, 1, 0); }},
        {R"("Tint": [4, 0.5, 0, 0.25])", [](const Sample& s) { return s.Tint == Color(4, 0.5f, 0, 0.25f); }},
        {R"("Tint": [0, 0, 0])", [](const Sample& s) { return s.Tint == Color(0, 0, 0, 1); }},
        {R"("Counts": [3, 1, 2])", [](const Sample& s) { return s.Counts == std::vector<int>{3, 1, 2}; }},
        {R"("Counts": [])", [](const Sample& s) { return s.Counts.empty(); }},
        {R"("Nested": {"Count": 4})", [](const Sample& s) { return s.Nested.Count == 4 && s.Nested.Delay == 0.5f; }},
        {R"("Items": [{"Count": 1}, {"Delay": 2}])",
         [](const Sample& s) { return s.Items.size() == 2 && s.Items[0].Count == 1 && s.Items[1].Delay == 2; }},
        // Left out: every field keeps its default.
        {R"("Label": "x")",
         [](const Sample& s) { return !s.Flag && s.Count == 1 && s.Speed == 2 && s.Tint == Color::White(); }},
    };
    for (const GoodCase& c : cases) {
        Sample sample;
        // Must is added because its absence would be an error of its own: "Count": -7 becomes
        // {"Count": -7, "Must": "here"}.
        const std::string text = std::string("{") + c.json + R"(, "Must": "here"})";
        const AssetErrors errors = Read(text, sample);
        EXPECT_EQ(Joined(errors), "") << c.json;
        EXPECT_TRUE(c.holds(sample)) << c.json;
    }
}

struct BadCase {
    const char* json;
    const char* message;
};

TEST(AssetFieldRead, EachWrongValueNamesFileFieldAndReason)
{
    const std::string f = "assets/shooters/ring.json: ";
    // Kind is checked before range: 2.5 is not an integer at all, while 3000000000 is one that
    // doesn't fit an int. Finite floats are held to a million either way, so -1e38 is refused
    // though a float could hold it. In a pointer "~" is written ~0 and "/" is written ~1, which
    // turns the key a/b~c into /a~1b~0c.
    const BadCase cases[] = {
        {R"("Count": "ten")", "/Count: expected an integer, got \"ten\""},
        {R"("Count": 2.5)", "/Count: expected an integer, got 2.5"},
        {R"("Count": 3000000000)", "/Count: expected an integer from -2147483648 to 2147483647, got 3000000000"},
        {R"("Small": -1)", "/Small: expected an integer from 0 to 255, got -1"},
        {R"("Flag": 1)", "/Flag: expected true or false, got 1"},
        {R"("Speed": "fast")", "/Speed: expected a number (or \"inf\", \"-inf\"), got \"fast\""},
        {R"("Speed": null)", "/Speed: expected a number (or \"inf\", \"-inf\"), got null"},
        {R"("Speed": 1e300)", "/Speed: must be between -1000000 and 1000000 (or \"inf\", \"-inf\" where allowed), got 1e+300"},
        {R"("Speed": -1e38)", "/Speed: must be between -1000000 and 1000000 (or \"inf\", \"-inf\" where allowed), got -1e+38"},
        {R"("Label": 3)", "/Label: expected a string, got 3"},
        {R"("Form": "Hexagon")", "/Form: unknown value \"Hexagon\" for Shape (one of Circle, Box, Star)"},
        {R"("Form": 2)", "/Form: no Shape has the number 2 (one of Circle, Box, Star)"},
        {R"("Form": true)", "/Form: expected the name of a Shape (one of Circle, Box, Star), got true"},
        {R"("Raw": "B")", "/Raw: expected an integer, got \"B\""},
        {R"("Size": [1])", "/Size: expected [x, y], got an array of 1"},
        {R"("Size": {"x": 1})", "/Size: expected [x, y], got an object"},
        {R"("Offset": [1, "a", 3])", "/Offset/1: expected a number (or \"inf\", \"-inf\"), got \"a\""},
        {R"("Turn": [0, 0])", "/Turn: expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got an array of 2"},
        {R"("Turn": [0, 0, 0, 0])", "/Turn: a quaternion needs a finite, non-zero length"},
        {R"("Turn": [0, "inf", 0])", "/Turn: angles must be finite"},
        {R"("Tint": [1, 1])", "/Tint: expected [r, g, b, a], got an array of 2"},
        {R"("Counts": 3)", "/Counts: expected an array, got 3"},
        {R"("Counts": [1, "two"])", "/Counts/1: expected an integer, got \"two\""},
        {R"("Weights": [1, -0.5])", "/Weights/1: must be >= 0, got -0.5"},
        {R"("Nested": [])", "/Nested: expected an object, got an empty array"},
        {R"("Nested": {"Count": -1})", "/Nested/Count: must be >= 0, got -1"},
        {R"("Nested": {"Delay": 0})", "/Nested/Delay: must be > 0, got 0"},
        {R"("Nested": {"Cuont": 1})", "/Nested/Cuont: unknown field (known fields: Count, Delay)"},
        {R"("Items": [{}, {"Count": "x"}])", "/Items/1/Count: expected an integer, got \"x\""},
        {R"("Lifetime": -1)", "/Lifetime: must be > 0"},
        {R"("Count": 101)", "/Count: may exceed 100 only with Flag"},
        {R"("Speeed": 1)", "/Speeed: unknown field (known fields: Flag, Count, Small, Speed, Label, Form, Raw, Size, "
                           "Offset, Turn, Tint, Ease, Counts, Weights, Nested, Items, Lifetime, Must)"},
        {R"("a/b~c": 1)", "/a~1b~0c: unknown field (known fields: Flag, Count, Small, Speed, Label, Form, Raw, Size, "
                          "Offset, Turn, Tint, Ease, Counts, Weights, Nested, Items, Lifetime, Must)"},
    };
    for (const BadCase& c : cases) {
        Sample sample;
        const std::string text = std::string("{") + c.json + R"(, "Must": "here"})";
        const AssetErrors errors = Read(text, sample);
        EXPECT_EQ(Joined(errors), f + c.message) << c.json;
    }
}

TEST(AssetFieldRead, MissingRequiredFieldIsNamed)
{
    Sample sample;
    EXPECT_EQ(Joined(Read("{}", sample)), "assets/shooters/ring.json: /Must: missing required field");
}

TEST(AssetFieldRead, WrongValueKeepsTheDefaultAndOtherFieldsStillRead)
{
    Sample sample;
    const AssetErrors errors = Read(R"({"Count": "ten", "Speed": 9, "Lifetime": "long", "Must": ""})", sample);
    ASSERT_EQ(errors.size(), 2u); // the Lifetime rule stays quiet: the value never read
    EXPECT_EQ(errors[0].Pointer(), "/Count");
    EXPECT_EQ(errors[1].Pointer(), "/Lifetime");
    EXPECT_EQ(sample.Count, 1);
    EXPECT_EQ(sample.Speed, 9.0f);
    EXPECT_EQ(errors[0].Reason(), "expected an integer, got \"ten\"");
    EXPECT_EQ(errors[0].File(), "assets/shooters/ring.json");
}

struct WithCurve {
    Curve Ease;
    template <class V>
    void Fields(V& v)
    {
        v("Ease", Ease);
    }
};

TEST(AssetFieldRead, CurveKeysAndWrapModes)
{
    struct CurveCase {
        const char* json;
        const char* error; // empty when it reads
    };
    // A bare list of keys means the same as an object with "keys". The JSON names differ from the
    // code's: the member outTangent is written "out", and a key with "inTangent" is refused as
    // unknown.
    const CurveCase cases[] = {
        {R"({"keys": [{"time": 1, "value": 2, "in": 0, "out": "inf"}, {"time": 0, "value": 0}], "preWrap": "Loop",
             "postWrap": "PingPong"})", ""},
        {R"([{"time": 0, "value": 1}, {"time": 1, "value": 3}])", ""},
        {R"({"keys": [{"time": 0}]})", "/Ease/keys/0/value: missing required field"},
        {R"({"keys": [], "postWrap": "Bounce"})",
         "/Ease/postWrap: unknown value \"Bounce\" for WrapMode (one of Clamp, Loop, PingPong)"},
        {R"({"keys": [{"time": 0, "value": 0, "inTangent": 1}]})",
         "/Ease/keys/0/inTangent: unknown field (known fields: time, value, in, out)"},
        {R"(3)", "/Ease: expected a curve (a list of keys, or { \"keys\": [...] }), got 3"},
    };
    for (const CurveCase& c : cases) {
        WithCurve record;
        ReadContext context("assets/c.json", nullptr);
        ReadRecord(Json::parse(std::string(R"({"Ease": )") + c.json + "}"), record, context);
        if (*c.error == 0) {
            EXPECT_EQ(Joined(context.Errors()), "") << c.json;
        } else {
            EXPECT_EQ(Joined(context.Errors()), std::string("assets/c.json: ") + c.error) << c.json;
        }
    }

    WithCurve record;
    ReadContext context("assets/c.json", nullptr);
    ReadRecord(Json::parse(std::string(R"({"Ease": )") + cases[0].json + "}"), record, context);
    ASSERT_EQ(record.Ease.keys.size(), 2u);
    EXPECT_EQ(record.Ease.keys[0].time, 0.0f); // sorted by time
    // The file lists the key at time 1 first; sorting moves it to index 1, and its tangents have
    // to move along with it.
    EXPECT_TRUE(std::isinf(record.Ease.keys[1].outTangent));
    EXPECT_EQ(record.Ease.preWrap, Curve::WrapMode::Loop);
    EXPECT_EQ(record.Ease.postWrap, Curve::WrapMode::PingPong);
    EXPECT_FLOAT_EQ(record.Ease.Evaluate(1.0f), 2.0f);
}

TEST(AssetFieldRead, KeysWrittenTwiceAreReportedWhereTheyAre)
{
    struct Case {
        const char* json;
        std::vector<std::string> messages;
    };
    // A repeat counts within one object: k in two neighbouring objects is fine, and so is k under
    // both a and b. The pointer runs through list positions, counted from 0, so the object in
    // fourth place gives /list/3/y.
    const Case cases[] = {
        {R"({"a": 1, "b": {"c": 1}, "b": 2})", {"f.json: /b: written twice (only one value can count)"}},
        {R"({"list": [1, {"x": 1}, [], {"y": 1, "y": 2}]})",
         {"f.json: /list/3/y: written twice (only one value can count)"}},
        {R"([{"k": 1}, {"k": 1, "m/n": 1, "m/n": 2}])", {"f.json: /1/m~1n: written twice (only one value can count)"}},
        {R"({"a": {"k": 1}, "b": {"k": 1}})", {}},
        {R"({"a": 1,})", {"f.json: invalid JSON: parse error at line 1, column 9: syntax error while parsing object key - "
                          "unexpected '}'; expected string literal"}},
    };
    for (const Case& c : cases) {
        ReadContext context("f.json", nullptr);
        const std::optional<Json> json = ParseDesignerJson(c.json, context);
        std::vector<std::string> messages;
        for (const AssetError& e : context.Errors()) messages.emplace_back(e.what());
        EXPECT_EQ(messages, c.messages) << c.json;
        // A repeated key is reported and the document still comes back; only the text that doesn't
        // parse yields no value. So the optional alone doesn't tell whether there were problems.
        EXPECT_EQ(json.has_value(), std::string(c.json) != R"({"a": 1,})") << c.json;
    }
}

// What no file may hold, however it is built: each is refused at its pointer, at once,
// and nothing else of the file is used.
TEST(AssetFieldRead, TextBeyondTheParseLimitsIsRefusedWhereItIs)
{
    struct Case {
        const char* what;
        std::string json;
        std::string message;
    };
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The message is a piece to search for, as the pointer to a deep value runs long: one nesting
    // case looks at how that pointer starts, the other at the reason. 1e309 lies past the largest
    // double, about 1.8e308. The last text is two brackets around kMaxJsonFileBytes spaces, two
    // bytes more than that constant.
    const Case cases[] = {
        {"a number beyond a double", R"({"a": {"b": [1, 1e309]}})", "f.json: /a/b/1: number out of range"},
        {"a negative one", R"({"Speed": -1e400})", "f.json: /Speed: number out of range"},
        {"nesting 5,000 deep", deep, "f.json: /0/0/0/"},
        {"nesting 257 deep", std::string(257, '[') + std::string(257, ']'), "nested deeper than 256 levels"},
        {"a 1 MB type name", "{\"type\": \"" + std::string(1 << 20, 'x') + "\"}",
         "f.json: /type: a string longer than 4096 bytes"},
        {"a long key", "{\"" + std::string(5000, 'k') + "\": 1}", "f.json: a key longer than 4096 bytes"},
        {"text over the size limit", "[" + std::string(kMaxJsonFileBytes, ' ') + "]", "f.json: too large"},
    };
    for (const Case& c : cases) {
        ReadContext context("f.json", nullptr);
        const std::optional<Json> json = ParseDesignerJson(c.json, context);
        EXPECT_FALSE(json.has_value()) << c.what;
        // Stops the test when the count is off, because the next line reads element 0. A single
        // error also means reading gave up at the first problem.
        ASSERT_EQ(context.Errors().size(), 1u) << c.what;
        EXPECT_NE(std::string(context.Errors()[0].what()).find(c.message), std::string::npos)
            << c.what << ": " << context.Errors()[0].what();
    }
    ReadContext context("f.json", nullptr);
    EXPECT_TRUE(ParseDesignerJson(std::string(256, '[') + std::string(256, ']'), context).has_value())
        << "256 levels are allowed";
}

TEST(AssetFieldRead, ControlCharactersInAProblemAreShownAsEscapes)
{
    Sample sample;
    ReadContext context("f.json", nullptr);
    const std::optional<Json> json = ParseDesignerJson(R"({"Must": "m", "Co\u0000unt": 1})", context);
    ASSERT_TRUE(json.has_value());
    ReadRecord(*json, sample, context);
    ASSERT_EQ(context.Errors().size(), 1u);
    const std::string line = context.Errors()[0].what();
    // strlen stops at the first zero byte, so the two lengths differ if the key's byte gets into
    // the message as it is, and anything printing it as a C string would lose the reason.
    EXPECT_EQ(line.size(), std::strlen(line.c_str())) << "the line is shown whole";
    EXPECT_NE(line.find("f.json: /Co\\u0000unt: "), std::string::npos) << line;
    EXPECT_NE(line.find("unknown"), std::string::npos) << "the reason is kept: " << line;
}

TEST(AssetFieldWrite, WrittenRecordReadsBackTheSame)
{
    Sample sample;
    sample.Flag = true;
    sample.Count = -3;
    sample.Speed = std::numeric_limits<float>::infinity();
    sample.Label = "第2波";
    sample.Form = Shape::Star;
    sample.Size = {0.1f, 2};
    sample.Turn = Quaternion::Euler(10, 20, 30);
    sample.Tint = {2, 0.5f, 0, 1};
    sample.Ease = Curve::EaseInOut(0, 0, 1, 1);
    sample.Items = {Inner{2, 0.25f}};
    sample.Must = "m";

    const Json written = WriteJson(sample);
    EXPECT_EQ(written["Speed"], "inf");
    EXPECT_EQ(written["Form"], "Star");
    // 0.1f is really about 0.100000001490116, and widening it to a double before writing would put
    // those digits in the file. The expected text holds the writer to the short form.
    EXPECT_EQ(written["Size"].dump(), "[0.1,2.0]");

    Sample back;
    ReadContext context("assets/w.json", nullptr);
    ReadRecord(written, back, context);
    EXPECT_EQ(Joined(context.Errors()), "");
    // Compares the fields that Fields visits without needing an operator== on Sample. What is lost
    // alike in both writes would go unseen here, so the next lines look at two values directly.
    EXPECT_EQ(WriteJson(back), written);
    EXPECT_EQ(back.Turn, sample.Turn);
    EXPECT_EQ(back.Items[0].Delay, 0.25f);
}

} // namespace
} // namespace engine
