/*
 * Checks that resource text parses into a TextDocument, that Serializer calls take the right
 * values out of it, and that broken text yields an exact message with file and line. Parsing comes
 * first and reports syntax, size and nesting errors through an error string; a TextReadStream over
 * one object of the document then reports field errors through HasFailed and GetError. The test
 * structs have one Serialize method for both directions, so text from a TextWriteStream can be
 * read back and compared. Where a Serializer sits in an inner block, it is closed before the
 * stream's result is examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "io/Serializer.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"

using IO::Serializer;
using IO::TextDocument;
using IO::TextReadStream;

namespace {

// A small resource class of the shape game resources have: a base block, then its own.
struct Tool {
    System::String nameKey;
    // Labelled carryCapacity in the text, so a text field called carry is refused as unexpected.
    int32 carry = 0;
    float rate = 0, scale = 0;
    // False when the text says null; a ref sets it to true and puts its path in icon.
    bool iconPresent = false;
    System::String icon;
    std::vector<System::String> tools;
    // Being int16, an element such as 40000 is refused as outside -32768..32767.
    std::vector<int16> weights;

    // The order of the calls is the order the fields must have in the text. A field may be absent,
    // but one that stands ahead of an earlier label is an error.
    void Serialize(IO::Stream& stream) {
        {
            // The braces close the base block before the class's own block opens, so nameKey comes
            // ahead of all the fields of z.
            Serializer base(stream, 1);
            base.Serialize(nameKey, "nameKey");
        }
        Serializer z(stream, 3);
        z.Serialize(carry, "carryCapacity");
        // These calls run even if the text has no such record; rate and scale then keep the values
        // they had.
        z.BeginRecord("accidentRate");
        z.Serialize(rate, "rate");
        z.Serialize(scale, "scale");
        z.EndRecord();
        z.SerializeReference(iconPresent, icon, "icon");
        // Goes in as the current size and comes back as the length found in the text. If the array
        // is left out, the count stays as it was, so the resize below keeps the old elements and
        // the loop leaves them alone.
        int32 count = static_cast<int32>(tools.size());
        z.BeginArray(count, "tools");
        tools.resize(static_cast<size_t>(count));
        for (auto& t : tools) {
            // The flag is needed by the call but not kept: the vector holds paths only.
            bool present = true;
            z.SerializeReference(present, t);
        }
        z.EndArray();
        count = static_cast<int32>(weights.size());
        z.BeginArray(count, "weights");
        weights.resize(static_cast<size_t>(count));
        // Elements have no label, which is why their errors say "array element" in place of a
        // field name.
        for (auto& w : weights) z.Serialize(w);
        z.EndArray();
    }
};

// Two objects, one named and spread over lines, one unnamed on a single line. Being a raw literal,
// its backslashes reach the parser as they stand: \"Joe\"\\n becomes Joe in quotes, then a
// backslash and the letter n, not a line break.
const char* const GoodText = R"(# a comment line
Tool farmer {
    nameKey = "Farmer \"Joe\"\\n"   # trailing comment
    carryCapacity = 0x10
    accidentRate = { rate = 0.05  scale = 1 }
    icon = ref "Dialog/Sheet.rsc"
    tools = [ ref "Template/Tool/Hoe.rsc", ref "Template/Tool/Scythe.rsc" ]
    weights = [ -3 4
                5 ]
}
Tool {
    nameKey = "second" carryCapacity = -2 accidentRate = {rate=1 scale=2} icon = null tools = [] weights = []
}
)";

// Result of either stage: error holds the parser's message or the stream's, and tool keeps its
// defaults when the parse fails.
struct ReadOutcome {
    bool failed = false;
    std::string error;
    Tool tool;
};

// Parses the text and reads one object from it. An empty objectName picks the unnamed object. The
// name has to be present in any text that parses, because the index goes to the stream unchecked.
ReadOutcome ReadTool(const char* text, const char* objectName = "") {
    ReadOutcome out;
    System::String error;
    auto doc = TextDocument::Parse("Template/Tool.rsc", text, error);
    if (!doc) {
        out.failed = true;
        out.error = error.str();
        return out;
    }
    int32 index = doc->FindObject(objectName);
    TextReadStream stream(*doc, index);
    {
        // As the resource factory does: the outer block checks that nothing is left unread.
        Serializer outer(stream, 1);
        // Both of Tool's own blocks open and close inside the outer one, which then closes at the
        // brace. The failure state taken below therefore covers leftover fields too, such as a
        // colour after weights.
        out.tool.Serialize(stream);
    }
    out.failed = stream.HasFailed();
    out.error = stream.GetError().str();
    return out;
}

}  // namespace

TEST(TextReader, ReadsAWellFormedFile) {
    System::String error;
    auto doc = TextDocument::Parse("Template/Tool.rsc", GoodText, error);
    ASSERT_TRUE(doc) << error.c_str();
    ASSERT_EQ(doc->GetObjectCount(), 2);
    EXPECT_EQ(doc->GetClassName(0), "Tool");
    EXPECT_EQ(doc->GetObjectName(0), "farmer");
    EXPECT_EQ(doc->GetLine(0), 2);
    EXPECT_EQ(doc->GetObjectName(1), "");
    EXPECT_EQ(doc->GetLine(1), 11);
    // An empty name means the object without a name, here index 1, and not simply the first
    // object.
    EXPECT_EQ(doc->FindObject(""), 1);
    EXPECT_EQ(doc->FindObject("nobody"), -1);

    ReadOutcome named = ReadTool(GoodText, "farmer");
    ASSERT_FALSE(named.failed) << named.error;
    EXPECT_EQ(named.tool.nameKey, "Farmer \"Joe\"\\n");
    EXPECT_EQ(named.tool.carry, 16);
    EXPECT_FLOAT_EQ(named.tool.rate, 0.05f);
    EXPECT_FLOAT_EQ(named.tool.scale, 1.0f);
    EXPECT_TRUE(named.tool.iconPresent);
    EXPECT_EQ(named.tool.icon, "Dialog/Sheet.rsc");
    ASSERT_EQ(named.tool.tools.size(), 2u);
    EXPECT_EQ(named.tool.tools[1], "Template/Tool/Scythe.rsc");
    // Commas between elements are optional and a line break counts as a blank, so "-3 4", a new
    // line and "5" give three elements.
    EXPECT_EQ(named.tool.weights, (std::vector<int16>{-3, 4, 5}));

    // The unnamed object covers the other forms: a negative integer, null for the reference and
    // arrays without elements.
    ReadOutcome bare = ReadTool(GoodText, "");
    ASSERT_FALSE(bare.failed) << bare.error;
    EXPECT_EQ(bare.tool.carry, -2);
    EXPECT_FALSE(bare.tool.iconPresent);
    EXPECT_TRUE(bare.tool.tools.empty());
}

// The table mixes both stages of ReadTool. Up to "unclosed array" the parser refuses the text;
// from "extra field" on the text is well formed and the Serialize calls fail on it.
TEST(TextReader, BrokenFilesNameFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;   // the whole message
    };
    const Case cases[] = {
        {"unterminated string", "Tool {\n nameKey = \"abc\n}\n", "Template/Tool.rsc:2: unterminated string"},
        {"missing brace", "Tool {\n nameKey = \"a\"\n", "Template/Tool.rsc:3: missing '}' for the record opened at line 1"},
        {"missing equals", "Tool {\n\n nameKey \"a\"\n}", "Template/Tool.rsc:3: expected '=' after 'nameKey', found '\"'"},
        {"bad number", "Tool {\n nameKey = 12x\n}", "Template/Tool.rsc:2: bad number '12x'"},
        {"two signs", "Tool {\n nameKey = --5.0\n}", "Template/Tool.rsc:2: bad number '--5.0'"},
        {"sign and infinity", "Tool {\n nameKey = -inf\n}", "Template/Tool.rsc:2: bad number '-inf'"},
        {"huge number", "Tool {\n n = 99999999999999999999999\n}", "Template/Tool.rsc:2: number '99999999999999999999999' is too large"},
        {"unknown word", "Tool {\n nameKey = yes\n}", "Template/Tool.rsc:2: expected a value, found 'yes'"},
        {"bad escape", "Tool {\n nameKey = \"a\\q\"\n}", "Template/Tool.rsc:2: unknown escape '\\q' in a string"},
        {"control character in a string", "Tool {\n nameKey = \"a\x01z\"\n}", "Template/Tool.rsc:2: character 0x01 in a string"},
        {"ref without path", "Tool {\n icon = ref Dialog\n}", "Template/Tool.rsc:2: expected a quoted path after 'ref', found 'Dialog'"},
        {"no class", "{ }", "Template/Tool.rsc:1: expected a class name, found '{'"},
        {"two of a name", "Tool a { }\nTool a { }", "Template/Tool.rsc:2: a second object named 'a'"},
        {"unclosed array", "Tool {\n t = [ 1, 2\n}\n", "Template/Tool.rsc:3: expected a value, found '}'"},
        {"extra field",
         "Tool {\n nameKey = \"a\"\n carryCapacity = 3\n accidentRate = { rate = 1 scale = 2 }\n icon = null\n"
         " tools = []\n weights = []\n colour = 5\n}",
         "Template/Tool.rsc:8: unexpected field 'colour'"},
        {"extra field in record",
         "Tool {\n nameKey = \"a\"\n carryCapacity = 3\n accidentRate = { rate = 1 scale = 2\n odd = 1 }\n}",
         "Template/Tool.rsc:5: unexpected field 'odd'"},
        {"wrong type", "Tool {\n nameKey = \"a\"\n carryCapacity = \"ten\"\n}",
         "Template/Tool.rsc:3: field 'carryCapacity': expected an integer, found a string"},
        {"float for integer", "Tool {\n nameKey = \"a\"\n carryCapacity = 1.5\n}",
         "Template/Tool.rsc:3: field 'carryCapacity': expected an integer, found a number"},
        {"out of range", "Tool {\n nameKey = \"a\"\n carryCapacity = 0x80000000\n}",
         "Template/Tool.rsc:3: field 'carryCapacity': 2147483648 is outside -2147483648..2147483647"},
        {"string for reference",
         "Tool {\n nameKey = \"a\"\n carryCapacity = 3\n accidentRate = { rate = 1 scale = 2 }\n icon = \"x.rsc\"\n}",
         "Template/Tool.rsc:5: field 'icon': expected ref \"path\" or null, found a string"},
        {"wrong element type",
         "Tool {\n nameKey = \"a\"\n carryCapacity = 3\n accidentRate = { rate = 1 scale = 2 }\n icon = null\n"
         " tools = []\n weights = [ 1\n true ]\n}",
         "Template/Tool.rsc:8: array element: expected an integer, found true or false"},
        {"element out of range",
         "Tool {\n nameKey = \"a\"\n carryCapacity = 3\n accidentRate = { rate = 1 scale = 2 }\n icon = null\n"
         " tools = []\n weights = [ 40000 ]\n}",
         "Template/Tool.rsc:7: array element: 40000 is outside -32768..32767"},
    };
    for (const Case& c : cases) {
        // Adds the case name to each failure, since the checks share the same source lines.
        SCOPED_TRACE(c.name);
        ReadOutcome out = ReadTool(c.text);
        EXPECT_TRUE(out.failed);
        EXPECT_EQ(out.error, c.error);
    }
}

// A field may be left out and keeps what the object held before reading; a label that can no
// longer match is an error where that becomes certain.
TEST(TextReader, LeftOutFieldsKeepTheirDefaults) {
    // Each field gets a value unlike both Tool's own default and the values in the cases, so a
    // field that was reset instead of left alone is noticed. Every case makes two: one is read
    // into, the other is changed by expect to the wanted result.
    auto made = [] {
        Tool t;
        t.nameKey = "default";
        t.carry = 7;
        t.rate = 0.5f;
        t.scale = 2;
        t.iconPresent = true;
        t.icon = "Dialog/Default.rsc";
        t.tools = {System::String("Template/Tool/Axe.rsc")};
        t.weights = {9};
        return t;
    };
    struct Case {
        const char* name;
        const char* text;
        std::function<void(Tool&)> expect;   // applied to a made tool: what reading must give
    };
    // Leaving a field out is not the same as giving an empty value: without weights the {9} stays,
    // while "weights = [ ]" empties it. Likewise "carryCapacity = 0" replaces the 7, although 0 is
    // what a new Tool holds.
    const Case cases[] = {
        {"empty", "Tool { }", [](Tool&) {}},
        {"only the first", "Tool {\n nameKey = \"a\"\n}", [](Tool& t) { t.nameKey = "a"; }},
        {"only the last", "Tool {\n weights = [ 1 2 ]\n}", [](Tool& t) { t.weights = {1, 2}; }},
        {"middle ones left out", "Tool {\n nameKey = \"a\"\n icon = null\n weights = [ ]\n}",
         [](Tool& t) {
             t.nameKey = "a";
             t.iconPresent = false;
             // A null reference clears the path as well as the flag, so the default path must not
             // survive.
             t.icon.Clear();
             t.weights.clear();
         }},
        {"part of a record", "Tool {\n carryCapacity = 0\n accidentRate = { scale = 3 }\n}",
         [](Tool& t) {
             t.carry = 0;
             // Only scale is given in the record, so rate keeps its 0.5.
             t.scale = 3;
         }},
        {"a field at its written default", "Tool {\n carryCapacity = 0\n}", [](Tool& t) { t.carry = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        System::String error;
        auto doc = TextDocument::Parse("Template/Tool.rsc", c.text, error);
        ASSERT_TRUE(doc) << error.str();
        // Each of these texts holds a single object, so index 0 needs no lookup.
        TextReadStream stream(*doc, 0);
        Tool read = made();
        {
            Serializer outer(stream, 1);
            read.Serialize(stream);
        }
        ASSERT_FALSE(stream.HasFailed()) << stream.GetError().str();
        Tool want = made();
        c.expect(want);
        EXPECT_EQ(read.nameKey, want.nameKey);
        EXPECT_EQ(read.carry, want.carry);
        // Exact comparison works here because 0.5, 2 and 3 have exact float forms.
        EXPECT_EQ(read.rate, want.rate);
        EXPECT_EQ(read.scale, want.scale);
        EXPECT_EQ(read.iconPresent, want.iconPresent);
        EXPECT_EQ(read.icon, want.icon);
        EXPECT_EQ(read.tools, want.tools);
        EXPECT_EQ(read.weights, want.weights);
    }

    const struct {
        const char* name;
        const char* text;
        const char* error;
    } broken[] = {
        {"misspelt", "Tool {\n nameKey = \"a\"\n carry = 3\n}", "Template/Tool.rsc:3: unexpected field 'carry'"},
        {"misspelt last", "Tool {\n weights = [ ]\n colour = 3\n}", "Template/Tool.rsc:3: unexpected field 'colour'"},
        {"misordered", "Tool {\n carryCapacity = 3\n nameKey = \"a\"\n}",
         "Template/Tool.rsc:2: field 'carryCapacity' out of order: expected after 'nameKey' (line 3)"},
        {"misordered in a record", "Tool {\n accidentRate = { scale = 1\n rate = 2 }\n}",
         "Template/Tool.rsc:2: field 'scale' out of order: expected after 'rate' (line 3)"},
        {"doubled", "Tool {\n nameKey = \"a\"\n nameKey = \"b\"\n carryCapacity = 3\n}",
         "Template/Tool.rsc:3: field 'nameKey' given twice"},
        {"doubled last", "Tool {\n weights = [ ]\n weights = [ 1 ]\n}", "Template/Tool.rsc:3: field 'weights' given twice"},
        {"left-out record holds a stranger", "Tool {\n accidentRate = { size = 1 }\n}",
         "Template/Tool.rsc:2: unexpected field 'size'"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        ReadOutcome out = ReadTool(c.text);
        EXPECT_TRUE(out.failed);
        EXPECT_EQ(out.error, c.error);
    }
}

// A parsed value takes far more memory than its text: a file of 20 MB must not become gigabytes.
TEST(TextReader, HugeFilesFailAtTheTreeBoundNotAtTheEndOfMemory) {
    // Joins blocks of 1000 pieces, so times should be a multiple of 1000: a remainder is dropped,
    // and 1500 would give only 1000 pieces.
    auto repeat = [](const std::string& piece, int32 times) {
        std::string chunk;
        for (int32 i = 0; i < 1000; ++i) chunk += piece;
        std::string text;
        text.reserve(chunk.size() * static_cast<size_t>(times / 1000));
        for (int32 i = 0; i < times / 1000; ++i) text += chunk;
        return text;
    };
    // Two bytes for each of ten million elements make about 20 MB, all of it in one array.
    const std::string array = "Tool {\n weights = [" + repeat(" 1", 10'000'000) + " ]\n}\n";
    // Four bytes for each of five million objects give the same size in the other shape, many
    // small objects instead of one long array.
    const std::string objects = repeat("T{}\n", 5'000'000);
    for (const std::string* text : {&array, &objects}) {
        System::String error;
        EXPECT_EQ(TextDocument::Parse("Template/Tool.rsc", *text, error), nullptr);
        // Only the fixed parts of the message are looked for; the line and the amount at which the
        // bound is met are left open.
        EXPECT_NE(error.str().find("Template/Tool.rsc:"), std::string::npos) << error.str();
        EXPECT_NE(error.str().find("MB once parsed"), std::string::npos) << error.str();
    }
}

TEST(TextReader, NestingTooDeepFailsWithoutRecursingForever) {
    // One level of recursion per bracket would use up the call stack long before the end of this
    // text. The depth bound has to stop the parser first, so the error is about nesting and not
    // about the missing closing brackets.
    std::string text = "Tool {\n x = " + std::string(100000, '[') + "\n}";
    System::String error;
    EXPECT_FALSE(TextDocument::Parse("deep.rsc", text, error));
    EXPECT_EQ(error, "deep.rsc:2: records and arrays nested too deeply");
}

// Covers errors raised by the code that uses the reader: FormatError for trouble with a whole
// object, Fail on the serializer, and FailValue for a value that was read correctly but can't be
// used.
TEST(TextReader, CallerErrorsUseTheSameForm) {
    System::String error;
    auto doc = TextDocument::Parse("a.rsc", "Thing {\n\n icon = ref \"gone.rsc\"\n}", error);
    ASSERT_TRUE(doc);
    // FormatError only builds the text from the file name, the given line and the message; the
    // document itself stays usable, as the streams below show.
    EXPECT_EQ(doc->FormatError(doc->GetLine(0), "unknown class 'Thing'"), "a.rsc:1: unknown class 'Thing'");
    TextReadStream stream(*doc, 0);
    {
        Serializer z(stream, 1);
        bool present = false;
        System::String path;
        z.SerializeReference(present, path, "icon");
        EXPECT_TRUE(present);
        // The read before this succeeded, so no earlier error is in the way and GetError returns
        // exactly this text, with no file or line in front.
        z.Fail("never seen: the reader's message below comes first");
        EXPECT_EQ(stream.GetError(), "never seen: the reader's message below comes first");
    }
    // A fresh stream is needed because the first one already holds an error.
    TextReadStream again(*doc, 0);
    {
        Serializer z(again, 1);
        bool present = false;
        System::String path;
        z.SerializeReference(present, path, "icon");
        again.FailValue(nullptr, "missing resource \"gone.rsc\"");
    }
    EXPECT_EQ(again.GetError(), "a.rsc:3: field 'icon': missing resource \"gone.rsc\"");
}

namespace {

// Has a field for each kind of value the calls below handle, so one round trip exercises them
// together.
struct Everything {
    bool b = false;
    char c = 0;
    int8 i8 = 0;
    uint8 u8 = 0;
    int16 i16 = 0;
    uint16 u16 = 0;
    int32 i32 = 0;
    uint32 u32 = 0;
    int64 i64 = 0;
    uint64 u64 = 0;
    float f = 0;
    double d = 0;
    System::String s;
    // Stands in the text as a string of hex digits, two for each byte.
    uint8 bytes[4] = {};
    // The last place is for the closing NUL, so the longest text that fits is five characters, as
    // in "hello".
    char chars[6] = {};
    bool present = false;
    System::String path;
    std::vector<std::pair<int32, float>> pairs;

    void Serialize(IO::Stream& stream) {
        Serializer z(stream, 2);
        z.Serialize(b, "b");
        z.Serialize(c, "c");
        z.Serialize(i8, "i8");
        z.Serialize(u8, "u8");
        z.Serialize(i16, "i16");
        z.Serialize(u16, "u16");
        z.Serialize(i32, "i32");
        z.Serialize(u32, "u32");
        z.Serialize(i64, "i64");
        z.Serialize(u64, "u64");
        z.Serialize(f, "f");
        z.Serialize(d, "d");
        z.Serialize(s, "s");
        z.SerializeBytes(bytes, sizeof(bytes), "bytes");
        z.SerializeChars(chars, sizeof(chars), "chars");
        z.SerializeReference(present, path, "ref");
        // When writing, this is the length to store and the resize changes nothing. When reading,
        // BeginArray replaces it with the length found, and the resize makes room before the loop
        // fills the elements.
        int32 count = static_cast<int32>(pairs.size());
        z.BeginArray(count, "pairs");
        pairs.resize(static_cast<size_t>(count));
        // Bound by reference, so that values read land in the vector and not in copies.
        for (auto& [k, v] : pairs) {
            // As an array element the record has no label of its own, but the fields inside it do.
            z.BeginRecord();
            z.Serialize(k, "key");
            z.Serialize(v, "value");
            z.EndRecord();
        }
        z.EndArray();
    }
};

}  // namespace

TEST(TextReader, WrittenTextReadsBackEveryValueKind) {
    Everything out;
    out.b = true;
    out.c = 'Z';
    out.i8 = -128;
    out.u8 = 200;
    out.i16 = -30000;
    out.u16 = 60000;
    // Written as a subtraction because 2147483648 doesn't fit in an int, so -2147483648 would not
    // be an int constant.
    out.i32 = -2147483647 - 1;
    out.u32 = 4000000000u;
    // The ends of the 64-bit ranges need every bit. A double holds only 53 significant bits, so a
    // reader that went through one would change UINT64_MAX.
    out.i64 = INT64_MIN;
    out.u64 = UINT64_MAX;
    // Neither 0.1f nor one third is exact in a few decimal digits, so the writer must put out
    // enough of them for the same bits to come back.
    out.f = 0.1f;
    out.d = 1.0 / 3.0;
    // Holds what the writer must escape, such as quotes, a backslash and a line break, and a
    // two-byte UTF-8 character that must come through unchanged.
    out.s = "tab\there \"q\" back\\slash\nnew line, caf\xC3\xA9";
    // The zero byte must not end the data early, and 0x0f needs its leading zero to keep two
    // digits per byte.
    uint8 raw[4] = {0xde, 0xad, 0x00, 0x0f};
    std::memcpy(out.bytes, raw, 4);
    std::strcpy(out.chars, "hello");
    out.present = true;
    out.path = "Template/Tool/Hoe.rsc";
    // The tiny second value checks that an exponent is written and read.
    out.pairs = {{1, 0.5f}, {-7, 1e-20f}};

    IO::TextWriteStream writer;
    // The writer supplies the class, the name and the braces; Serialize adds only the fields, so
    // it has to run between BeginObject and EndObject.
    writer.BeginObject("Everything", "all");
    out.Serialize(writer);
    writer.EndObject();
    ASSERT_FALSE(writer.HasFailed()) << writer.GetError().c_str();

    System::String error;
    auto doc = TextDocument::Parse("written.rsc", writer.GetText(), error);
    ASSERT_TRUE(doc) << error.c_str() << "\n" << writer.GetText();
    TextReadStream reader(*doc, doc->FindObject("all"));
    // Its defaults differ from out in every field. That matters because a field missing from the
    // text is no read error and would only show in the comparisons below.
    Everything in;
    in.Serialize(reader);
    ASSERT_FALSE(reader.HasFailed()) << reader.GetError().c_str() << "\n" << writer.GetText();
    EXPECT_EQ(in.b, out.b);
    EXPECT_EQ(in.c, out.c);
    EXPECT_EQ(in.i8, out.i8);
    EXPECT_EQ(in.u8, out.u8);
    EXPECT_EQ(in.i16, out.i16);
    EXPECT_EQ(in.u16, out.u16);
    EXPECT_EQ(in.i32, out.i32);
    EXPECT_EQ(in.u32, out.u32);
    EXPECT_EQ(in.i64, out.i64);
    EXPECT_EQ(in.u64, out.u64);
    EXPECT_EQ(in.f, out.f);
    EXPECT_EQ(in.d, out.d);
    EXPECT_EQ(in.s, out.s);
    EXPECT_EQ(0, std::memcmp(in.bytes, out.bytes, 4));
    EXPECT_STREQ(in.chars, out.chars);
    EXPECT_EQ(in.present, out.present);
    EXPECT_EQ(in.path, out.path);
    EXPECT_EQ(in.pairs, out.pairs);
}

TEST(TextReader, WrittenNumbersOfEveryMagnitudeReadBack) {
    // 1.8446744073709552e19 is 2^64, just past the 64-bit integers, and 5e-324 is the smallest
    // positive double. Whole values such as 123456789.0 must come back as doubles however they are
    // written.
    const double doubles[] = {0.0, -0.0, 1.0, 1.8446744073709552e19, -9.87654321012345e25, 1e300, 5e-324, 123456789.0};
    // Takes in the largest finite float and, with 1e-45f, the smallest positive one.
    const float floats[] = {0.0f, 3.0e10f, -1.8446744e19f, 3.4028235e38f, 1e-45f};
    IO::TextWriteStream writer;
    writer.BeginObject("Numbers");
    {
        IO::Serializer s(writer, 0);
        // The same label is written eight times in one object. Reading it back is not a "given
        // twice" error, because the reader below asks for it just as often and takes the values in
        // order.
        for (double d : doubles) s.Serialize(d, "d");
        for (float f : floats) s.Serialize(f, "f");
    }
    writer.EndObject();
    ASSERT_FALSE(writer.HasFailed()) << writer.GetError().c_str();
    System::String error;
    auto doc = TextDocument::Parse("numbers.rsc", writer.GetText(), error);
    ASSERT_TRUE(doc) << error.c_str() << "\n" << writer.GetText();
    TextReadStream reader(*doc, 0);
    {
        IO::Serializer s(reader, 0);
        for (double expected : doubles) {
            // Starts at a number that is not in the list, so a value left unread can't pass for
            // the zero that was expected.
            double d = 7;
            s.Serialize(d, "d");
            EXPECT_EQ(d, expected);
            // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(d), std::signbit(expected));
        }
        for (float expected : floats) {
            float f = 7;
            s.Serialize(f, "f");
            EXPECT_EQ(f, expected);
        }
    }
    EXPECT_FALSE(reader.HasFailed()) << reader.GetError().c_str() << "\n" << writer.GetText();
}

// To the parser these values are ordinary strings. Only the typed read knows the size of the
// buffer, so the errors come from the stream and not from Parse.
TEST(TextReader, BadBytesAndCharsInText) {
    struct Case {
        const char* field;
        const char* error;
    };
    // Two bytes need four hex digits, so "abc" is one short, while "zz00" has the right length but
    // the wrong characters. The chars buffer of 4 leaves 3 bytes for text, and "toolong" has 7.
    const Case cases[] = {
        {"bytes = \"abc\"", "t.rsc:2: field 'bytes': expected 4 hex digits, found 3"},
        {"bytes = \"zz00\"", "t.rsc:2: field 'bytes': expected hex digits"},
        {"chars = \"toolong\"", "t.rsc:2: field 'chars': text longer than 3 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string text = std::string("T {\n ") + c.field + "\n}";
        System::String error;
        auto doc = TextDocument::Parse("t.rsc", text, error);
        ASSERT_TRUE(doc) << error.c_str();
        TextReadStream stream(*doc, 0);
        // Both buffers start out nonzero, to show afterwards which of them was touched.
        uint8 bytes[2] = {1, 1};
        char chars[4] = "abc";
        {
            Serializer z(stream, 1);
            if (text.find("bytes") != std::string::npos)
                z.SerializeBytes(bytes, sizeof(bytes), "bytes");
            else
                z.SerializeChars(chars, sizeof(chars), "chars");
        }
        EXPECT_EQ(stream.GetError(), c.error);
        // A refused value leaves its buffer starting with zero instead of the old contents:
        // bytes[0] goes from 1 to 0 and chars[0] from 'a' to NUL. The buffer the case did not read
        // keeps its first element.
        EXPECT_EQ(bytes[0], text.find("bytes") != std::string::npos ? 0 : 1);
        EXPECT_EQ(chars[0], text.find("chars") != std::string::npos ? 0 : 'a');
    }
}

// A NUL inside a string would cut it short wherever the text is used as a C string.
TEST(TextReader, NulInAStringIsRefused) {
    // The NUL is joined on as a single char, because a literal with a NUL inside would end there
    // when converted to std::string.
    const std::string text = std::string("Tool {\n nameKey = \"Far") + '\0' + "mer\"\n}\n";
    System::String error;
    EXPECT_FALSE(TextDocument::Parse("Template/Tool.rsc", text, error));
    EXPECT_EQ(error, "Template/Tool.rsc:2: character 0x00 in a string");
    // A tab stays allowed.
    EXPECT_TRUE(TextDocument::Parse("Template/Tool.rsc", "Tool {\n nameKey = \"a\tb\"\n}\n", error)) << error.c_str();
}
