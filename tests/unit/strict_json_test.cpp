/*
 * Tests the strict_json parser and its typed readers. Parsing refuses a byte-order mark, white
 * space other than space, tab, CR and LF, text after the value, invalid UTF-8 and nesting deeper
 * than 128 levels. For objects with a repeated key, the parser keeps the first value and marks the
 * object in the Parsed result. Readers turn a Value into a typed result, or an empty one on a
 * wrong type or range. Those that must see duplicate marks (read_enum, read_tagged, bind_record,
 * read_record) also take the Parsed. A last group compares acceptance and output with nlohmann's
 * parser.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/strict_json.hpp"

namespace {

namespace sj = platform::strict_json;

// Each bracket is one level: nested(3) is "[[[0]]]".
std::string nested(std::size_t depth, const char* inner = "0") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(StrictJsonParse, TextRules) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // An enclosing object counts as a level too: {"k": nested(127)} is 128 levels and passes,
    // while 128 inner arrays make 129 and fail.
    const Case cases[] = {
        {"{}", true},
        {" \t\r\n{} \t\r\n", true},
        {"\xEF\xBB\xBF{}", false},  // byte-order mark
        {"{} x", false},            // trailing text
        {"{}{}", false},            // two values
        {"{}\f", false},            // form feed is not JSON white space
        {"{}\xC2\xA0", false},      // no-break space
        {"", false},
        {"   ", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"// c\n{}", false},                    // no comments
        {"{\"a\":\"\xC3\x28\"}", false},        // invalid UTF-8 inside a string
        {"{\"a\":\"\xC0\xAF\"}", false},        // overlong
        {"{\"a\":\"\\ud800\"}", false},         // lone surrogate escape
        {"{\"a\":\"\xE2\x82\xAC\"}", true},     // a real multi-byte character
        {std::string("[\"a\0b\"]", 7), false},  // raw control character in a string
        {"[\"a\\u0000b\"]", true},
        {"12", true},
        {"\"x\"", true},
        {nested(128), true},
        {nested(129), false},
        {"{\"k\":" + nested(127) + "}", true},
        {"{\"k\":" + nested(128) + "}", false},
        {"[" + nested(127, "{}") + "]", false},  // the innermost object is level 129
        {"{\"a\":1,\"a\":2}", true},             // well-formed; the duplicate is only remembered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto parsed = sj::parse(c.text);
        // The parse result converts to bool the same way as ok(). The message is printed only when
        // parsing fails.
        EXPECT_EQ(parsed.ok(), c.accepted) << (parsed ? "" : parsed.error().message);
        if (!parsed) {
            // Every refusal carries a non-empty message.
            EXPECT_FALSE(parsed.error().message.empty());
        }
    }
}

TEST(StrictJsonParse, RemembersObjectsWithDuplicateKeysAtAnyDepth) {
    // Marks are kept per object, so "dup", list[1] and the object inside "deep" are marked while
    // their parents are not.
    auto p = sj::parse(R"({"ok":{"a":1,"b":2},"dup":{"a":1,"a":{"x":[1,2,3]}},
                                "list":[{"q":1},{"q":1,"q":1}], "deep":[[{"z":0,"z":0}]]})");
    ASSERT_TRUE(p);
    const auto& r = p->root();
    EXPECT_FALSE(p->has_duplicate_key(r));
    EXPECT_FALSE(p->has_duplicate_key(r.at("ok")));
    EXPECT_TRUE(p->has_duplicate_key(r.at("dup")));
    EXPECT_EQ(r.at("dup").at("a"), sj::Value(1)) << "the first value is kept";
    EXPECT_FALSE(p->has_duplicate_key(r.at("list")[0]));
    EXPECT_TRUE(p->has_duplicate_key(r.at("list")[1]));
    EXPECT_TRUE(p->has_duplicate_key(r.at("deep")[0][0]));

    // Moving the parse keeps the marks.
    sj::Parsed moved = std::move(*p);
    // The moved-to Parsed answers for values reached through its own root, so the marks travel
    // with the tree.
    EXPECT_TRUE(moved.has_duplicate_key(moved.root().at("dup")));
}

TEST(StrictJsonReaders, IntegersAreCheckedLiterals) {
    struct Case {
        const char* json;
        std::optional<std::uint64_t> u8, u32, u64;
    };
    const auto none = std::nullopt;
    // Columns are u8, u32 and u64. Only plain non-negative integer literals are read: "-0", "1.0"
    // and "1e2" are refused even though their values are whole. Each type's upper bound (255,
    // 4294967295, 18446744073709551615) is accepted, and one more is not.
    const Case cases[] = {
        {"0", 0, 0, 0},
        {"255", 255, 255, 255},
        {"256", none, 256, 256},
        {"4294967295", none, 4294967295u, 4294967295u},
        {"4294967296", none, none, 4294967296u},
        {"18446744073709551615", none, none, 18446744073709551615u},
        {"18446744073709551616", none, none, none},
        {"-1", none, none, none},
        {"-0", none, none, none},
        {"1.5", none, none, none},
        {"1.0", none, none, none},
        {"1e2", none, none, none},
        {"true", none, none, none},
        {"\"5\"", none, none, none},
        {"null", none, none, none},
        {"[1]", none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = sj::parse(c.json);
        ASSERT_TRUE(p);
        const auto u8 = sj::read_u8(p->root());
        const auto u32 = sj::read_u32(p->root());
        const auto u64 = sj::read_u64(p->root());
        // The narrower results are widened to uint64 so that they compare against the same column
        // type.
        EXPECT_EQ(u8 ? std::optional<std::uint64_t>(*u8) : none, c.u8);
        EXPECT_EQ(u32 ? std::optional<std::uint64_t>(*u32) : none, c.u32);
        EXPECT_EQ(u64, c.u64);
    }
}

TEST(StrictJsonReaders, FlagsTextsUuidsAndColours) {
    // Every text given to val is valid JSON. The Parsed is moved out so that root() stays attached
    // to a live tree.
    auto val = [](const char* json) { return std::move(*sj::parse(json)); };
    EXPECT_EQ(sj::read_bool(val("true").root()), true);
    EXPECT_EQ(sj::read_bool(val("false").root()), false);
    for (const char* bad : {"0", "1", "\"true\"", "null"}) EXPECT_FALSE(sj::read_bool(val(bad).root())) << bad;

    EXPECT_EQ(sj::read_string(val("\"a\\nb\"").root()), "a\nb");
    for (const char* bad : {"1", "null", "[\"a\"]", "{}"}) EXPECT_FALSE(sj::read_string(val(bad).root())) << bad;

    // Braces and upper case are accepted, and to_string gives the lower-case hyphenated form
    // without braces.
    EXPECT_EQ(sj::read_uuid(val("\"{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}\"").root())->to_string(),
              "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    for (const char* bad : {"\"0a1b2c3d-4e5f-4a6b-8c7d\"", "\" 0a1b2c3d4e5f4a6b8c7d9e0f1a2b3c4d\"", "null", "5"})
        EXPECT_FALSE(sj::read_uuid(val(bad).root())) << bad;

    // A colour must be an array of exactly three integers in 0–255. An object form, a negative
    // value or 3.0 is refused.
    EXPECT_EQ(sj::read_rgb(val("[255, 128, 0]").root()), (std::array<std::uint8_t, 3>{255, 128, 0}));
    for (const char* bad :
         {"[256,0,0]", "[1,2]", "[1,2,3,4]", "{\"r\":1,\"g\":2,\"b\":3}", "[1,2,-3]", "[1,2,3.0]", "null"})
        EXPECT_FALSE(sj::read_rgb(val(bad).root())) << bad;
}

enum class Colour { Red, Green };
constexpr std::array<sj::EnumName<Colour>, 2> kColourNames{{{"Red", Colour::Red}, {"Green", Colour::Green}}};

TEST(StrictJsonReaders, EnumsByExactNameOrNullValuedObject) {
    struct Case {
        const char* json;
        std::optional<Colour> result;
    };
    // Besides an exact, case-sensitive name string, an object whose only key is a name and whose
    // value is null is accepted. Two keys, a repeated key or a non-null value is refused.
    const Case cases[] = {
        {"\"Red\"", Colour::Red},
        {"\"Green\"", Colour::Green},
        {"{\"Green\":null}", Colour::Green},
        {"\"red\"", std::nullopt},
        {"\"Red \"", std::nullopt},
        {"\"Blue\"", std::nullopt},
        {"{\"Green\":{}}", std::nullopt},
        {"{\"Green\":0}", std::nullopt},
        {"{\"Green\":null,\"Red\":null}", std::nullopt},
        {"{\"Green\":null,\"Green\":null}", std::nullopt},
        {"{}", std::nullopt},
        {"[\"Red\"]", std::nullopt},
        {"0", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = sj::parse(c.json);
        ASSERT_TRUE(p);
        EXPECT_EQ(sj::read_enum(*p, p->root(), kColourNames), c.result);
    }
}

TEST(StrictJsonRecords, BindByNameOrPosition) {
    using P = sj::Presence;
    // Required must be present. OptionalNoDefault may be missing from an object, but in array form
    // its position must be filled. Defaulted may be absent in either form.
    constexpr std::array<sj::Field, 4> fields{{
        {"id", P::Required},
        {"opt", P::OptionalNoDefault},
        {"flag", P::Defaulted},
        {"text", P::Defaulted},
    }};
    struct Case {
        const char* json;
        bool accepted;
        // Each bound slot points at the value taken from the JSON, or is null when the field was
        // not given.
        std::array<const char*, 4> bound;  // dump of each bound value, nullptr when absent
    };
    // Unknown keys are skipped, even when they hold repeated keys further down, but a repeated key
    // in the record object itself is refused. Keys are case-sensitive ("ID" fails). In array form,
    // fields bind by position, trailing Defaulted fields may be left off, and extra positions are
    // refused.
    const Case cases[] = {
        {R"({"id":1,"opt":null,"flag":true,"text":"t"})", true, {"1", "null", "true", "\"t\""}},
        {R"({"text":"t","unknown":[{"a":1,"a":2}],"id":1})", true, {"1", nullptr, nullptr, "\"t\""}},
        {R"({"id":1})", true, {"1", nullptr, nullptr, nullptr}},
        {R"({"opt":1})", false, {}},
        {R"({"ID":1})", false, {}},
        {R"({"id":1,"id":1})", false, {}},
        {R"({"id":1,"x":0,"x":0})", false, {}},  // a duplicate unknown key of the record itself
        {R"([1,null,false,"t"])", true, {"1", "null", "false", "\"t\""}},
        {R"([1,2])", true, {"1", "2", nullptr, nullptr}},
        {R"([1])", false, {}},  // `opt` has no default: its position must be there
        {R"([])", false, {}},
        {R"([1,2,true,"t",5])", false, {}},
        {R"("id")", false, {}},
        {R"(null)", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = sj::parse(c.json);
        ASSERT_TRUE(p);
        const auto bound = sj::bind_record(*p, p->root(), fields);
        ASSERT_EQ(bound.has_value(), c.accepted);
        if (!bound) continue;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (c.bound[i] == nullptr)
                EXPECT_EQ((*bound)[i], nullptr) << fields[i].key;
            else
                EXPECT_EQ((*bound)[i] ? (*bound)[i]->dump() : "absent", c.bound[i]) << fields[i].key;
        }
    }
}

// Fixes the name table so the reader takes just (document, value), the shape a RecordTable row
// expects.
std::optional<Colour> read_colour(const sj::Parsed& doc, const sj::Value& v) {
    return sj::read_enum(doc, v, kColourNames);
}

struct Rec {
    std::uint32_t id = 0;
    std::optional<std::string> opt;
    Colour colour = Colour::Red;
    // The non-empty default shows that a field whose key is absent keeps the value the struct
    // already had.
    std::vector<std::uint32_t> list{7};
    friend bool operator==(const Rec&, const Rec&) = default;
};

TEST(StrictJsonRecords, ReadThroughATable) {
    using P = sj::Presence;
    // Each row gives a key, its presence rule, the member it fills and the reader used. Readers
    // that take a plain Value and readers that take (Parsed, Value) are mixed in one table.
    const sj::RecordTable<Rec> table{{
        {"id", P::Required, &Rec::id, sj::read_u32},
        {"opt", P::OptionalNoDefault, &Rec::opt, sj::read_nullable_of<sj::read_string>},
        {"colour", P::Defaulted, &Rec::colour, read_colour},
        {"list", P::Defaulted, &Rec::list, sj::read_list_of<sj::read_u32>},
    }};
    struct Case {
        const char* json;
        std::optional<Rec> result;
    };
    // If any field's reader fails, the whole record is refused; for example, a colour object with
    // a repeated key, a non-string opt, or a string inside the list.
    const Case cases[] = {
        {R"({"id":1,"opt":"o","colour":"Green","list":[]})", Rec{1, "o", Colour::Green, {}}},
        {R"({"list":[3,4],"id":1})", Rec{1, std::nullopt, Colour::Red, {3, 4}}},
        {R"({"id":1})", Rec{1, std::nullopt, Colour::Red, {7}}},  // absent keys keep the defaults
        {R"([1,null,{"Green":null}])", Rec{1, std::nullopt, Colour::Green, {7}}},
        {R"({"id":1,"colour":{"Green":null,"Green":null}})", std::nullopt},
        {R"({"id":1,"opt":1})", std::nullopt},
        {R"({"id":1,"list":[1,"2"]})", std::nullopt},
        {R"({"opt":1})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto p = sj::parse(c.json);
        ASSERT_TRUE(p);
        EXPECT_EQ(sj::read_record(*p, p->root(), table), c.result);
    }
}

TEST(StrictJsonReaders, ListsNullablesAndTaggedValues) {
    const auto p = sj::parse(R"({"ok":[1,2,3],"bad":[1,-2],"empty":[],"obj":{"a":1},
                                "tag":{"Kind":[1]},"two":{"A":1,"B":2}})");
    ASSERT_TRUE(p);
    const auto& r = p->root();
    // An empty array gives an empty vector. One bad element or a non-array refuses the whole list.
    EXPECT_EQ(sj::read_list(r.at("ok"), sj::read_u32), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(sj::read_list(r.at("empty"), sj::read_u32), std::vector<std::uint32_t>{});
    EXPECT_FALSE(sj::read_list(r.at("bad"), sj::read_u32));
    EXPECT_FALSE(sj::read_list(r.at("obj"), sj::read_u32));

    // read_nullable yields a nested optional: the outer one is empty on a wrong type, and the
    // inner one is empty for null.
    const auto none = sj::read_nullable(sj::Value(nullptr), sj::read_u32);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(sj::read_nullable(sj::Value(7u), sj::read_u32), std::optional<std::uint32_t>(7));
    EXPECT_FALSE(sj::read_nullable(sj::Value("7"), sj::read_u32));

    // A tagged value is an object with exactly one key. The reader gives that key and a pointer to
    // its value, so two keys or an empty array are refused.
    const auto tag = sj::read_tagged(*p, r.at("tag"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->key, "Kind");
    EXPECT_EQ(tag->value->dump(), "[1]");
    EXPECT_FALSE(sj::read_tagged(*p, r.at("two")));
    EXPECT_FALSE(sj::read_tagged(*p, r.at("empty")));
}

}  // namespace

namespace {

// The tree parser against nlohmann's on texts within the rules both share (no byte-order
// mark, no repeated key, shallow): the same texts accepted, and the same values read.
TEST(StrictJsonParse, AcceptsAndReadsWhatAReferenceParserDoes) {
    // The texts probe numbers (leading zeros, signs, exponents, values past 64 bits and past
    // double range), literals, escapes and surrogate pairs, raw bytes in strings, and broken
    // arrays and objects. Whether each one passes is taken from the reference, not from this
    // table.
    const std::string cases[] = {
        "0",
        "-0",
        "7",
        "-7",
        "01",
        "-01",
        "00",
        "1.",
        ".5",
        "1.5",
        "-1.5e3",
        "1E+2",
        "1e-2",
        "1e",
        "1e+",
        "--1",
        "+1",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1e308",
        "1.7976931348623157e308",
        "1.8e308",
        "-1e400",
        "1e400",
        "1e-400",
        "0e999999999999",
        std::string(400, '9'),
        "0." + std::string(400, '0') + "1",
        std::string(309, '1') + ".5e-5",
        "true",
        "false",
        "null",
        "tru",
        "nulll",
        "True",
        "NaN",
        "Infinity",
        R"("")",
        R"("a\"b\\c\/d\be\ff\ng\rh\ti")",
        R"("\u0000\u001f\u007F\u00e9\u20AC")",
        R"("\ud83c\udfa4")",
        R"("\uD83C\uDFA4x")",
        R"("\ud83c")",
        R"("\ud83cx")",
        R"("\ud83c\u0041")",
        R"("\udfa4")",
        R"("\u12")",
        R"("\u12g4")",
        R"("\x")",
        R"("\)",
        R"("abc)",
        "\"a\tb\"",
        "\"a\x7f"
        "b\"",
        "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA4\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\xC3\xA9",
        "[]",
        "[ ]",
        "[1,2,[3,[4,[]]]]",
        "[1 2]",
        "[,1]",
        "[1,,2]",
        "[1]]",
        "[[1]",
        "{}",
        "{ }",
        R"({"a":1})",
        R"({"a" : [1, {"b" : null}] , "c":"d"})",
        R"({"a"})",
        R"({"a":})",
        R"({a:1})",
        R"({"a":1 "b":2})",
        R"({,"a":1})",
        R"({"a":1}})",
        R"({1:2})",
        R"({"":0})",
        " [ 1 , 2 ] ",
        "[1]\n\x0b",
        "",
        " ",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // ordered_json keeps members in text order, so the two dumps can be compared string for
        // string. That means number and string output must match as well as acceptance.
        const bool expected = nlohmann::ordered_json::accept(text);
        const auto parsed = sj::parse(text);
        ASSERT_EQ(parsed.ok(), expected) << (parsed ? "" : parsed.error().message);
        if (!parsed) continue;
        const auto reference = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(parsed->root().dump(), reference.dump());
    }
}

// The explicit lengths keep the NUL bytes inside the strings. A NUL at the front, or one after the
// value, makes the text fail.
TEST(StrictJsonParse, NothingButWhiteSpaceAfterTheValue) {
    // A NUL byte is not the end of the text: what follows it is still text after the value.
    for (const auto& text :
         {std::string("{}\0", 3), std::string("{}\0{}", 5), std::string("[1] \0 x", 7), std::string("\0{}", 3)}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(sj::parse(text));
    }
}

// The sizes fall on both sides of the point where the way repeated keys are found changes.
TEST(StrictJsonParse, RepeatedKeysInLargeObjects) {
    // Past a few members the repeated key is found another way; both must see it.
    for (const std::size_t members : {3, 16, 17, 200}) {
        std::string text = "{";
        // For members = 3 this builds {"k0":0,"k1":1,"k2":2, and then "last":0} closes it, giving
        // 4 members. The repeated form adds "k0":99, which is not stored, so the size is still
        // members + 1 and k0 stays 0.
        for (std::size_t i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        const std::string unique = text + "\"last\":0}";
        const std::string repeated = text + "\"k0\":99,\"last\":0}";
        SCOPED_TRACE(members);
        const auto u = sj::parse(unique);
        ASSERT_TRUE(u);
        EXPECT_FALSE(u->has_duplicate_key(u->root()));
        EXPECT_EQ(u->root().size(), members + 1);
        const auto r = sj::parse(repeated);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->has_duplicate_key(r->root()));
        EXPECT_EQ(r->root().size(), members + 1);
        EXPECT_EQ(r->root().at("k0"), sj::Value(0)) << "the first value is kept";
    }
}

}  // namespace
