/*
 * Checks the YAML/JSON reader and the YAML writer, first apart and then against each other. The
 * reading tests hand a text to readYamlOrJson and compare the data, or take the refusal as a
 * message through readError, so the exact wording of many errors is pinned here. The writing tests
 * compare toYamlText with fixed text, then write values and read them back. sameData makes that
 * last comparison stricter than operator==, since a real that comes back as an integer must fail.
 */
#include "database/qt_printing.h"
#include "pack/yaml_text.h"
#include "platform/errors.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace zmk;

namespace {

// The JSON kind of a value, so that 1 and 1.0 tell apart (deep equality holds them equal).
std::string kind(const Json &v)
{
    // type_name() says "number" for integers and reals alike, so the suffix carries the
    // difference: 1 gives "number:integer", 1.0 gives "number:real". Signed and unsigned integers
    // both count as integer.
    return v.type_name() + std::string(v.is_number_float() ? ":real" : v.is_number_integer() ? ":integer" : "");
}

// Deep equality that also requires the same number kinds everywhere.
::testing::AssertionResult sameData(const Json &a, const Json &b)
{
    // Comes before the shape checks, so that from here on testing the type of a settles that of b
    // too.
    if (kind(a) != kind(b))
        return ::testing::AssertionFailure() << a.dump() << " is " << kind(a) << ", " << b.dump() << " is " << kind(b);
    if (a.is_object()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
        // The equal sizes checked above keep ib from running past its end. Members are compared by
        // position: Json keeps insertion order, so the same members in another order are a
        // difference.
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure() << "key " << ia.key() << " vs " << ib.key();
            if (auto r = sameData(ia.value(), ib.value()); !r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = sameData(a[i], b[i]); !r)
                return r;
        return ::testing::AssertionSuccess();
    }
    if (jsonDeepEqual(a, b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
}

// The message of the FormatError that reading `text` raises, or "(no error)".
std::string readError(const QString &text, const YamlLimits &limits = {})
{
    // Another exception type is not caught, so it fails the calling test instead of passing for a
    // refusal.
    try {
        readYamlOrJson(text, limits);
    } catch (const FormatError &e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

// nested(3) gives "[[[]]]": the empty innermost list counts as a level, so the argument is the
// depth the reader sees.
QString nested(int depth)
{
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

} // namespace

// --- reading ------------------------------------------------------------------------------------------

struct ScalarCase
{
    const char *written;
    Json expected;
};

TEST(YamlRead, PlainScalarsAreTypedByTheCoreSchemaAndQuotedOnesAreTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The pairs sit on the edges of the rules. Leading zeros stay decimal (007 is 7), 0o17 is
    // 1*8+7 = 15, and 0o18 is a text because 8 is no octal digit. Whole numbers outside the qint64
    // range become reals: 9223372036854775807 is still an integer, one more is not. Reals too
    // large for a double become infinite (1e400), those too small become 0.0 (1e-400).
    const ScalarCase cases[] = {
        {"null", nullptr},
        {"~", nullptr},
        {"", nullptr},
        {"Null", nullptr},
        {"NULL", nullptr},
        {"nULL", "nULL"},
        {"true", true},
        {"False", false},
        {"TRUE", true},
        {"yes", "yes"},
        {"off", "off"},
        {"12", 12},
        {"-12", -12},
        {"+7", 7},
        {"007", 7},
        {"0o17", 15},
        {"0o18", "0o18"},
        {"0x1F", 31},
        {"0X1F", "0X1F"},
        {"0xffffffffffffffff", 18446744073709551615.0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 9223372036854775808.0},
        {"1.0", 1.0},
        {"-0.5", -0.5},
        {"1.", 1.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-3", 0.0025},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {".inf", inf},
        {"-.Inf", -inf},
        {"+.INF", inf},
        {"1_000", "1_000"},
        {"08:30", "08:30"},
        {"2026-01-01", "2026-01-01"},
        {"'1'", "1"},
        {"\"true\"", "true"},
        {"'null'", "null"},
        {"\"\"", ""},
        {"!!str 12", "12"},
        {"!!int 12", 12},
        {"!custom 12", "12"},
        {"|-\n  3", "3"},
    };
    for (const ScalarCase &c : cases) {
        // An empty `written` leaves the key without a value, which reads as null. In the last case
        // the |- header drops the final line break and gives the text "3", not a number.
        const Json read = readYamlOrJson(QStringLiteral("v: ") + QString::fromUtf8(c.written));
        EXPECT_TRUE(sameData(read.at("v"), c.expected)) << "written: " << c.written;
    }
    // Kept out of the table because a NaN is unequal to itself.
    const Json nan = readYamlOrJson(QStringLiteral("v: .NaN")).at("v");
    EXPECT_TRUE(nan.is_number_float() && std::isnan(nan.get<double>()));
}

TEST(YamlRead, TheSameDocumentAsJsonAndAsYamlReadsToTheSameData)
{
    const Json json = readYamlOrJson(QStringLiteral(
        R"({"name": "Morning", "n": 3, "r": 1.0, "big": 12345678901234567890, "neg": -0, "e": 1E2,
            "list": [true, null, "x", {"deep": [1, 2.5]}], "map": {"k": "v"}, "text": "a\tb\n\u00e9"})"));
    const Json yaml = readYamlOrJson(QStringLiteral("name: Morning\n"
                                                    "n: 3\n"
                                                    "r: 1.0\n"
                                                    "big: 12345678901234567890\n"
                                                    "neg: -0\n"
                                                    "e: 1E2\n"
                                                    "list:\n"
                                                    "  - true\n"
                                                    "  - null\n"
                                                    "  - x\n"
                                                    "  - deep: [1, 2.5]\n"
                                                    "map:\n"
                                                    "  k: v\n"
                                                    "text: \"a\\tb\\n\u00e9\"\n"));
    EXPECT_TRUE(sameData(json, yaml));
    // sameData would also pass if both readings had the same wrong kind, so the kinds are pinned
    // here. The big number lies above the qint64 maximum and is therefore a real.
    EXPECT_TRUE(json.at("n").is_number_integer());
    EXPECT_TRUE(json.at("r").is_number_float());
    EXPECT_TRUE(json.at("big").is_number_float());
}

TEST(YamlRead, JsonWithEscapedSurrogatePairsIsRead)
{
    // Some JSON writers escape every character beyond the basic plane as a surrogate pair.
    const Json read = readYamlOrJson(QStringLiteral(R"({"desc": "Run \ud83c\udfc3 5 km", "n": 1})"));
    // The two halves join to one character: 0xD83C gives 0x3C << 10 = 0xF000, 0xDFC3 gives 0x3C3,
    // and with 0x10000 added the sum is 0x1F3C3.
    EXPECT_EQ(read.at("desc").get<std::string>(), QStringLiteral("Run \U0001F3C3 5 km").toStdString());
    EXPECT_TRUE(read.at("n").is_number_integer());
    // The JSON reader keeps the same rules.
    EXPECT_NE(readError(QStringLiteral(R"({"a": "\ud83c\udfc3", "a": 2})")).find("Duplicate key"), std::string::npos);
}

TEST(YamlRead, TextIsUtf8WhateverItsFirstCharacters)
{
    // A byte order mark, as files often start with, is no part of the data.
    EXPECT_EQ(readYamlOrJson(QChar(0xFEFF) + QStringLiteral("a: 1\n")), Json::parse(R"({"a": 1})"));
    EXPECT_EQ(readYamlOrJson(QChar(0xFEFF) + QStringLiteral(R"({"a": 1})")), Json::parse(R"({"a": 1})"));
    // Leading control characters do not make the text UTF-16 or UTF-32.
    EXPECT_EQ(readYamlOrJson(QStringLiteral("\u0001\u0002")), "\u0001\u0002");
    // Escapes read to characters, and an escape that is no character is refused.
    EXPECT_EQ(readYamlOrJson(QStringLiteral(R"(a: "\U0001F600 \x41")")).at("a"), "\U0001F600 A");
    // U+10FFFF is the last code point, and this escape asks for the next one. rfind from position
    // 0 can match just at the start, so a result of 0 means that the message begins with this
    // text.
    EXPECT_EQ(readError(QStringLiteral(R"(a: "\U00110000")")).rfind("YAML/JSON syntax error", 0), 0u);
}

TEST(YamlRead, KeysBecomeTexts)
{
    // A key is typed first and then turned to text, so its spelling is lost: 0x10 becomes "16" and
    // ~ becomes "null".
    const Json read = readYamlOrJson(QStringLiteral("1: a\n2.5: b\ntrue: c\n~: d\n0x10: e\n"));
    EXPECT_EQ(read, Json::parse(R"({"1": "a", "2.5": "b", "true": "c", "null": "d", "16": "e"})"));
}

TEST(YamlRead, RefusesDuplicateKeysMappingKeysAndSecondDocuments)
{
    EXPECT_EQ(readError(QStringLiteral("a: 1\na: 2\n")), "Duplicate key \"a\" in a YAML/JSON mapping");
    EXPECT_EQ(readError(QStringLiteral(R"({"a": 1, "a": 2})")), "Duplicate key \"a\" in a YAML/JSON mapping");
    // Keys are compared as the texts they become.
    EXPECT_EQ(readError(QStringLiteral("1: a\n\"1\": b\n")), "Duplicate key \"1\" in a YAML/JSON mapping");
    // The same key in two maps is no duplicate.
    EXPECT_EQ(readError(QStringLiteral("a: {k: 1}\nb: {k: 2}\n")), "(no error)");
    EXPECT_NE(readError(QStringLiteral("? [1, 2]\n: v\n")).find("mapping keys"), std::string::npos);
    EXPECT_EQ(readError(QStringLiteral("a: 1\n---\nb: 2\n")), "YAML/JSON text must hold one document");
}

TEST(YamlRead, SyntaxErrorsAreFormatErrorsWithTheirPlace)
{
    EXPECT_EQ(readError(QStringLiteral("a: [1, 2\n")).rfind("YAML/JSON syntax error at line ", 0), 0u);
    EXPECT_EQ(readError(QStringLiteral(R"({"a": [1, 2})")).rfind("YAML/JSON syntax error", 0), 0u);
    // Columns count from 1: the second colon is the fifth character.
    EXPECT_EQ(readError(QStringLiteral("a: b: c\n")), "YAML/JSON syntax error at line 1, column 5: illegal map value");
    EXPECT_EQ(readError(QStringLiteral("a:\n  - x\n - y\n")).rfind("YAML/JSON syntax error at line 3", 0), 0u);
}

TEST(YamlRead, AnEmptyTextHoldsNoDocument)
{
    // A text without a document gives null and no error, so a caller cannot tell it from a text
    // that says null.
    EXPECT_TRUE(readYamlOrJson(QString()).is_null());
    EXPECT_TRUE(readYamlOrJson(QStringLiteral("# only a comment\n")).is_null());
}

TEST(YamlRead, AliasesAreExpanded)
{
    // &t sits inside the map that &b names, so *b brings that text along, and *t can still be used
    // by itself.
    const Json read = readYamlOrJson(QStringLiteral("base: &b {k: [1, {x: y}], t: &t text}\n"
                                                    "copy: *b\n"
                                                    "list: [*t, *b]\n"));
    EXPECT_EQ(read.at("copy"), read.at("base"));
    EXPECT_EQ(read.at("list"), Json::parse(R"(["text", {"k": [1, {"x": "y"}], "t": "text"}])"));
    // An anchored key can be used as a value too.
    EXPECT_EQ(readYamlOrJson(QStringLiteral("&k key: 1\nother: *k\n")).at("other"), "key");
    // The alias stands inside the value that its own anchor names, so expanding it would have no
    // end.
    EXPECT_NE(readError(QStringLiteral("a: &x [1, *x]\n")).find("alias inside"), std::string::npos);
}

TEST(YamlRead, NestingIsLimited)
{
    EXPECT_EQ(readError(nested(100)), "(no error)");
    EXPECT_EQ(readError(nested(101)), "YAML/JSON text nests deeper than 100 levels");
    // An alias cannot carry a deep value past the limit either: an anchored value 50 deep, placed
    // again inside the root list and m more lists, reaches depth 51 + m.
    const auto aliasedInside = [](int m) {
        // For m = 2 the second item is "[[*a]]". As written, neither item comes near the limit;
        // just the depth after expansion does.
        return QStringLiteral("- &a ") + nested(50) + QStringLiteral("\n- ") + QString(m, QLatin1Char('[')) +
               QStringLiteral("*a") + QString(m, QLatin1Char(']')) + QLatin1Char('\n');
    };
    // The root list, 49 lists and the 50 levels of the alias make exactly 100, which is still
    // allowed; one more list makes 101.
    EXPECT_EQ(readError(aliasedInside(49)), "(no error)");
    EXPECT_EQ(readError(aliasedInside(50)), "YAML/JSON text nests deeper than 100 levels");
}

TEST(YamlRead, ValuesAndTextsAreCountedAfterAliasExpansion)
{
    YamlLimits small;
    // The root map, the list and eight numbers make exactly 10, the most allowed; a ninth number
    // makes 11.
    small.maxValues = 10;
    // A list and nine items make ten values; keys are not counted.
    EXPECT_EQ(readError(QStringLiteral("a: [1, 2, 3, 4, 5, 6, 7, 8]\n"), small), "(no error)");
    EXPECT_EQ(readError(QStringLiteral("a: [1, 2, 3, 4, 5, 6, 7, 8, 9]\n"), small),
              "YAML/JSON text holds more than 10 values (aliases expanded)");
    // The list with its three items counts 4 at its anchor and 4 again at either alias, so with
    // the root map the total is 1 + 4 + 4 + 4 = 13.
    EXPECT_EQ(readError(QStringLiteral("a: &x [1, 2, 3]\nb: *x\nc: *x\n"), small),
              "YAML/JSON text holds more than 10 values (aliases expanded)");

    YamlLimits texts;
    // The 600 KiB text fits into 1024 KiB once. An alias to it counts it again, 1200 KiB in all,
    // though the written text hardly grows.
    texts.maxExpandedTextBytes = 1024 * 1024;
    const QString big = QString(600 * 1024, QLatin1Char('x'));
    EXPECT_EQ(readError(QStringLiteral("a: &x ") + big + QStringLiteral("\n"), texts), "(no error)");
    EXPECT_EQ(readError(QStringLiteral("a: &x ") + big + QStringLiteral("\nb: *x\n"), texts),
              "YAML/JSON text holds more than 1 MiB of texts (aliases expanded)");
}

TEST(YamlRead, AnAliasBombIsRefusedWithoutBeingExpanded)
{
    // Level 0 counts 11 values, the list and ten texts. A later level is a list of ten aliases to
    // the one before, so the counts run 111, 1111, 11111, 111111, and a4 by itself passes the
    // default limit of 100000. All 30 levels would come to about 10^30 texts, so a reader that
    // expanded before counting would not finish. They nest far less than 100 deep, which leaves
    // the refusal to the value limit.
    QString bomb = QStringLiteral("a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n");
    for (int i = 1; i < 30; ++i) {
        QStringList refs;
        for (int k = 0; k < 10; ++k)
            refs << QStringLiteral("*a%1").arg(i - 1);
        // The first arg() fills both %1 markers and the second fills %2: i = 1 gives "a1: &a1
        // [*a0, *a0, ...]".
        bomb += QStringLiteral("a%1: &a%1 [%2]\n").arg(i).arg(refs.join(QStringLiteral(", ")));
    }
    EXPECT_EQ(readError(bomb), "YAML/JSON text holds more than 100000 values (aliases expanded)");
}

TEST(YamlRead, TextsBeyondTenMebibytesAreRefused)
{
    // The filler is exactly 10 MiB, so "a: " puts the text three bytes over. This limit is on the
    // input itself, hence another message than for expanded texts.
    const QString text = QStringLiteral("a: ") + QString(10 * 1024 * 1024, QLatin1Char('x'));
    EXPECT_EQ(readError(text), "YAML/JSON text is larger than 10 MiB");
}

// --- writing --------------------------------------------------------------------------------------------

TEST(YamlWrite, TextsThatReadersCouldTakeForSomethingElseAreQuoted)
{
    // Quoting goes further than readYamlOrJson needs: it reads off, 08:30 and 2026-01-01 as texts
    // even when plain, but other readers may see a boolean, a time or a date. A colon forces
    // quotes before a space or at the end (a: b, key:) but not inside a word (a:b), and a quote
    // mark does so at the start but not in the middle.
    const struct
    {
        const char *text;
        const char *written;
    } cases[] = {
        {"hello world", "hello world"},
        {"Read {{ pages }} pages", "Read {{ pages }} pages"},
        {"中文 日本語", "中文 日本語"},
        {"a:b", "a:b"},
        {"08:30", "\"08:30\""},
        {"2026-01-01", "\"2026-01-01\""},
        {"1", "\"1\""},
        {"1.5", "\"1.5\""},
        {"true", "\"true\""},
        {"null", "\"null\""},
        {"~", "\"~\""},
        {"", "\"\""},
        {"off", "\"off\""},
        {"Yes", "\"Yes\""},
        {"y", "\"y\""},
        {"N", "\"N\""},
        {"- x", "\"- x\""},
        {"# y", "\"# y\""},
        {"a: b", "\"a: b\""},
        {"a #b", "\"a #b\""},
        {"key:", "\"key:\""},
        {"{x}", "\"{x}\""},
        {"*a", "\"*a\""},
        {"...", "\"...\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"tab\there", "\"tab\\there\""},
        {"quote\"s", "quote\"s"},
        {"\"quoted\"", "\"\\\"quoted\\\"\""},
        {"bell\x07", "\"bell\\u0007\""},
    };
    for (const auto &c : cases) {
        Json map = Json::object();
        map["v"] = c.text;
        EXPECT_EQ(toYamlText(map), QStringLiteral("v: ") + QString::fromUtf8(c.written) + QLatin1Char('\n'))
            << "text: " << c.text;
    }
}

TEST(YamlWrite, WritesBlockStyleWithKeysInMapOrder)
{
    // Covers the layout rules together: an inner list or map starts on the line of its dash, and
    // empty ones are written [] and {} because block style has no form for them. 1.0 keeps its .0,
    // or it would read back as an integer. The text under desc ends in a single line break, which
    // is what a plain | keeps.
    const Json value =
        Json::parse(R"({"name": "Pack", "variables": [{"var_name": "pages", "default": 1}, [1, [2, 3]], []],
        "plans": {}, "z": {"b": 1.0, "a": null}, "desc": "line one\nline two\n"})");
    EXPECT_EQ(toYamlText(value), QStringLiteral("name: Pack\n"
                                                "variables:\n"
                                                "  - var_name: pages\n"
                                                "    default: 1\n"
                                                "  - - 1\n"
                                                "    - - 2\n"
                                                "      - 3\n"
                                                "  - []\n"
                                                "plans: {}\n"
                                                "z:\n"
                                                "  b: 1.0\n"
                                                "  a: null\n"
                                                "desc: |\n"
                                                "  line one\n"
                                                "  line two\n"));
}

TEST(YamlWrite, WritingThenReadingGivesEqualData)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Texts that are easily changed on the way: they look like other types, start with a YAML
    // sign, or carry line breaks and indentation that a block text could lose. The last three are
    // long, which matters most when they serve as keys: 2000 letters pass the 1024 characters that
    // YAML allows a simple key, and 400 Chinese characters take 1200 bytes in UTF-8.
    const QStringList texts = {
        QStringLiteral("08:30"),
        QStringLiteral("true"),
        QStringLiteral("1"),
        QStringLiteral("off"),
        QStringLiteral("null"),
        QString(),
        QStringLiteral("~"),
        QStringLiteral("- x"),
        QStringLiteral("# y"),
        QStringLiteral("a: b"),
        QStringLiteral("a:b"),
        QStringLiteral("[x]"),
        QStringLiteral("&a"),
        QStringLiteral("!t"),
        QStringLiteral("|"),
        QStringLiteral(">"),
        QStringLiteral("%x"),
        QStringLiteral("@x"),
        QStringLiteral("'q'"),
        QStringLiteral("---"),
        QStringLiteral("<<"),
        QStringLiteral("="),
        QStringLiteral("a,b"),
        QStringLiteral("?"),
        QStringLiteral("0x1F"),
        QStringLiteral(".inf"),
        QStringLiteral("1e3"),
        QStringLiteral("line1\nline2"),
        QStringLiteral("ends\n"),
        QStringLiteral("two\n\n"),
        QStringLiteral("three\n\n\n"),
        QStringLiteral("\nleading"),
        QStringLiteral("\n"),
        QStringLiteral(" lead\nx"),
        QStringLiteral("a\n  indented\n\nb"),
        QStringLiteral("a\n \nb"),
        QStringLiteral("a\r\nb"),
        QStringLiteral("a\n\tb"),
        QStringLiteral("# not\n# a comment"),
        QStringLiteral("中文\n日本語\n한국어"),
        QStringLiteral("emoji \U0001F600"),
        QStringLiteral("sep\u2028x"),
        QStringLiteral("nel\u0085x"),
        QStringLiteral("bom\uFEFF"),
        QStringLiteral("\uFEFF\uFEFFbom"),
        QStringLiteral("back\\slash \"q\""),
        QString(2000, QLatin1Char('k')),
        QString(400, QChar(0x4e2d)),
        QString(200, QChar(0x08)),
    };
    Json list = Json::array();
    Json map = Json::object();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        list.push_back(texts[i].toStdString());
        map[texts[i].toStdString()] = texts[i].toStdString(); // every text as a key too
    }
    const Json others = Json::parse(R"([0, -1, 9223372036854775807, -9223372036854775808, 1.0, -0.5, 1e300, 1e-300, 0.1,
        true, false, null, [], {}, [[]], [{}], {"a": []}, [[1, [2, [3]]]], [{"a": {"b": ["c", {"d": "e\nf"}]}}],
        {"m": {"n": [{"o": 1}, {"p": "q\n"}]}}])");
    for (const Json &v : others)
        list.push_back(v);
    // JSON has no literal for infinity, so these two cannot stand in the parsed list above.
    list.push_back(inf);
    list.push_back(-inf);
    map["list"] = list;
    map["nested"] = Json::array({list, Json::object({{"inner", list}})});

    // Scalars and empty containers are tried as the root too. list[27] is "line1\nline2" and
    // list[2] is "1"; both are picked by position, so a text inserted before them in `texts`
    // changes what is tested.
    for (const Json &value : {map, list, Json(list[27]), Json(list[2]), Json(1.0), Json(nullptr), Json::object(),
                              Json::array(), Json("two\n\n")}) {
        const QString written = toYamlText(value);
        Json read;
        ASSERT_NO_THROW(read = readYamlOrJson(written)) << written.toStdString();
        EXPECT_TRUE(sameData(read, value)) << written.toStdString();
    }
    const Json nan = readYamlOrJson(toYamlText(Json(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(nan.is_number_float() && std::isnan(nan.get<double>()));
}

TEST(YamlWrite, RandomTextsAndShapesReadBackEqual)
{
    // Texts drawn from the characters that matter to YAML, in random lists and maps.
    std::mt19937 random(20240601);
    // The seed above is fixed and std::mt19937 gives the same numbers on every platform, so a
    // failure can be repeated. Each of these characters is one UTF-16 unit, so a random pick
    // cannot split a surrogate pair.
    const QString alphabet = QStringLiteral("ab Z09:#-?,[]{}&*!|>'\"%@`.~=<\\\n\t\r \u00e9\u4e2d");
    const auto text = [&] {
        QString s;
        const int length = int(random() % 8);
        for (int i = 0; i < length; ++i)
            s += alphabet[qsizetype(random() % alphabet.size())];
        return s.toStdString();
    };
    std::function<Json(int)> value = [&](int depth) -> Json {
        // From depth 4 on just the four scalar cases can be drawn, which ends the recursion and
        // keeps the nesting far below the reader's limit of 100.
        switch (random() % (depth > 3 ? 4 : 6)) {
        case 0:
            return text();
        case 1:
            // random() is unsigned: without the cast before the subtraction, 5 - 1000 would wrap
            // instead of giving -995.
            return qint64(random() % 2000) - 1000;
        case 2:
            // Eighths are exact in binary, so rounding plays no part. Some are whole, as 8 / 8 =
            // 1.0, and must still read back as reals.
            return double(qint64(random() % 2000) - 1000) / 8;
        case 3:
            return random() % 2 ? Json(nullptr) : Json(bool(random() % 2));
        case 4: {
            Json list = Json::array();
            for (int i = int(random() % 4); i > 0; --i)
                list.push_back(value(depth + 1));
            return list;
        }
        default: {
            Json map = Json::object();
            // Equal random keys overwrite each other, so the map may end up smaller than drawn but
            // has no duplicate key, which the reader would refuse.
            for (int i = int(random() % 4); i > 0; --i)
                map[text()] = value(depth + 1);
            return map;
        }
        }
    };
    for (int round = 0; round < 3000; ++round) {
        const Json v = value(0);
        const QString written = toYamlText(v);
        Json read;
        ASSERT_NO_THROW(read = readYamlOrJson(written)) << v.dump() << "\n" << written.toStdString();
        ASSERT_TRUE(sameData(read, v)) << v.dump() << "\n" << written.toStdString();
    }
}
