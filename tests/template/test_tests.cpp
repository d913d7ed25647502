/*
 * Checks the tests that follow "is" in templates by rendering small conditions and comparing the
 * letters they print. Three parameter lists feed RenderTable: each RenderCase holds a template,
 * its expected output and, where variables are needed, a JSON context. The ROW macro turns one
 * condition into one letter, so the string "TFT" is read position by position against the ROW
 * calls before it. Separate tests then look at the registered names and at the exact error texts.
 */
#include "template_test_util.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

// Each row: one test over edge values, printed as T (true) or F (false).
#define ROW(expr) "{{ 'T' if " expr " else 'F' }}"

// ROW pastes its argument between string literals, so the argument must itself be a literal, and
// neighbouring rows join into one template. Fractions are accepted: 7.5 is divisible by 2.5, while
// 2.5 is neither rounded nor cut to an even 2. A boolean counts as a number but not as an integer.
INSTANTIATE_TEST_SUITE_P(
    TestNumbers, RenderTable,
    ::testing::Values(
        RenderCase{ROW("3 is odd") ROW("2 is odd") ROW("-3 is odd") ROW("3.0 is odd") ROW("0 is odd"), "TFTTF"},
        RenderCase{ROW("2 is even") ROW("3 is even") ROW("0 is even") ROW("-4 is even") ROW("2.5 is even"), "TFTTF"},
        RenderCase{ROW("9 is divisibleby 3") ROW("9 is divisibleby(4)") ROW("0 is divisibleby 5")
                       ROW("-6 is divisibleby(-3)") ROW("7.5 is divisibleby 2.5"),
                   "TFTTT"},
        RenderCase{ROW("1 is integer") ROW("1.0 is integer") ROW("true is integer") ROW("'1' is integer"), "TFFF"},
        RenderCase{ROW("1.0 is float") ROW("1 is float") ROW("'1.0' is float"), "TFF"},
        RenderCase{ROW("1 is number") ROW("1.5 is number") ROW("true is number") ROW("'1' is number")
                       ROW("none is number"),
                   "TTTFF"}));

// Defined is not the same as truthy: x is 0 and none is a value, yet both are defined, while a
// missing key or an index past the end is undefined instead of an error. An undefined value is
// iterable but no sequence. Texts without letters, such as '123' or '', are neither lower nor
// upper. The filter and test rows look a name up, so 'odd' is no filter although it is a test.
INSTANTIATE_TEST_SUITE_P(
    TestKinds, RenderTable,
    ::testing::Values(
        RenderCase{ROW("x is defined") ROW("missing is defined") ROW("none is defined") ROW("m.nope is defined"),
                   "TFTF", R"({"x": 0, "m": {}})"},
        RenderCase{ROW("x is undefined") ROW("missing is undefined") ROW("[1][5] is undefined"), "FTT", R"({"x": 0})"},
        RenderCase{ROW("none is none") ROW("n is none") ROW("0 is none") ROW("missing is none") ROW("none is null")
                       ROW("'' is null"),
                   "TTFFTF", R"({"n": null})"},
        RenderCase{ROW("true is boolean") ROW("false is boolean") ROW("0 is boolean") ROW("'true' is boolean"), "TTFF"},
        RenderCase{ROW("false is false") ROW("0 is false") ROW("true is false") ROW("none is false"), "TFFF"},
        RenderCase{ROW("true is true") ROW("1 is true") ROW("false is true") ROW("'x' is true"), "TFFF"},
        RenderCase{ROW("'a' is string") ROW("1 is string") ROW("['a'] is string") ROW("missing is string"), "TFFF"},
        RenderCase{ROW("m is mapping") ROW("m is map") ROW("[] is mapping") ROW("'a' is map") ROW("ns is mapping"),
                   "TTFFF", R"({"m": {}})"},
        RenderCase{ROW("[] is list") ROW("(1, 2) is list") ROW("'ab' is list") ROW("m is list"), "TTFF",
                   R"({"m": {}})"},
        RenderCase{ROW("[] is iterable") ROW("'a' is iterable") ROW("m is iterable") ROW("1 is iterable")
                       ROW("missing is iterable") ROW("none is iterable"),
                   "TTTFTF", R"({"m": {}})"},
        RenderCase{ROW("[] is sequence") ROW("'a' is sequence") ROW("m is sequence") ROW("1 is sequence")
                       ROW("missing is sequence"),
                   "TTTFF", R"({"m": {}})"},
        RenderCase{ROW("range is callable") ROW("'a'.upper is callable") ROW("1 is callable")
                       ROW("namespace() is callable") ROW("m.get is callable"),
                   "TTFFT", R"({"m": {}})"},
        RenderCase{ROW("'abc' is lower") ROW("'abC' is lower") ROW("'123' is lower") ROW("'a1' is lower")
                       ROW("'' is lower"),
                   "TFFTF"},
        RenderCase{ROW("'ABC' is upper") ROW("'AbC' is upper") ROW("'123' is upper") ROW("'A1' is upper")
                       ROW("5 is upper"),
                   "TFFTF"},
        RenderCase{ROW("'upper' is filter") ROW("'tojson' is filter") ROW("'nope' is filter") ROW("'odd' is filter")
                       ROW("1 is filter"),
                   "TTFFF"},
        RenderCase{ROW("'odd' is test") ROW("'==' is test") ROW("'upper' is test") ROW("'nope' is test"), "TTTF"}));

// Equality goes by value and sameas by identity: x and y both hold [1], yet x is not the same as
// y, and 1 is not the same as true. A list that is a prefix of another is the smaller one, so [1]
// is less than [1, 0].
INSTANTIATE_TEST_SUITE_P(
    TestComparisons, RenderTable,
    ::testing::Values(
        RenderCase{ROW("1 is eq 1") ROW("1 is eq 1.0") ROW("1 is equalto(2)") ROW("'a' is eq 'a'") ROW("[1] is eq [1]"),
                   "TTFTT"},
        RenderCase{ROW("1 is ne 2") ROW("1 is ne 1") ROW("'a' is ne 'b'"), "TFT"},
        RenderCase{ROW("1 is lt 2") ROW("2 is lessthan 2") ROW("'a' is lt 'b'") ROW("[1] is lt [1, 0]"), "TFTT"},
        RenderCase{ROW("2 is le 2") ROW("3 is le 2") ROW("1.5 is le 2"), "TFT"},
        RenderCase{ROW("3 is gt 2") ROW("2 is greaterthan 2") ROW("'b' is gt 'a'"), "TFT"},
        RenderCase{ROW("2 is ge 2") ROW("1 is ge 2") ROW("2 is ge 1.5"), "TFT"},
        RenderCase{ROW("2 is in [1, 2]") ROW("3 is in [1, 2]") ROW("'b' is in 'abc'") ROW("'k' is in m")
                       ROW("'z' is in m"),
                   "TFTTF", R"({"m": {"k": 1}})"},
        RenderCase{ROW("x is sameas x") ROW("x is sameas y") ROW("none is sameas none") ROW("true is sameas true")
                       ROW("1 is sameas true") ROW("1 is sameas 1") ROW("missing is sameas missing"),
                   "TFTTFTF", R"({"x": [1], "y": [1]})"},
        RenderCase{ROW("1 is not eq 2") ROW("missing is not defined") ROW("not 3 is odd"), "TTF"}));

#undef ROW

TEST(TestComparisonNames, AreRegisteredAlongsideTheWords)
{
    // Streaming the name into the expectation tells which of the names failed, since they share
    // one line.
    for (const char *name :
         {"==", "!=", "<", "<=", ">", ">=", "eq", "ne", "lt", "le", "gt", "ge", "equalto", "lessthan", "greaterthan"})
        EXPECT_TRUE(TemplateEnvironment::hasTest(QString::fromLatin1(name))) << name;
    // The total covers all registered tests, so adding or removing one means changing this number
    // too.
    EXPECT_EQ(TemplateEnvironment::testNames().size(), 41);
}

TEST(TestErrors, NeedTheirArgumentAndOrderableValues)
{
    // The reported column is where the test's name starts, counted from 1: in this template "eq"
    // begins at the ninth character.
    EXPECT_EQ(renderError(QStringLiteral("{{ 1 is eq }}")),
              QStringLiteral("TemplateRuntimeError: the value that the test 'eq' compares with is missing (line 1, "
                             "column 9)"));
    EXPECT_EQ(renderError(QStringLiteral("{{ 1 is lt 'a' }}")),
              QStringLiteral("TemplateRuntimeError: '<' is not supported between integer and text (line 1, column 9)"));
    // The odd test takes a remainder with '%', which for a text means formatting, hence this
    // message.
    EXPECT_EQ(renderError(QStringLiteral("{{ 'a' is odd }}")),
              QStringLiteral("TemplateRuntimeError: formatting texts with '%' is not supported (line 1, column 11)"));
    EXPECT_EQ(renderError(QStringLiteral("{{ 4 is divisibleby 0 }}")),
              QStringLiteral("TemplateRuntimeError: integer division or modulo by zero (line 1, column 9)"));
    // This is a syntax error, not a runtime one, and its column 17 points at the second "is".
    EXPECT_EQ(renderError(QStringLiteral("{{ 1 is defined is odd }}")),
              QStringLiteral("TemplateSyntaxError: tests cannot be chained with 'is' (line 1, column 17)"));
    // Parentheses make the first result an ordinary value, which may then be tested again.
    EXPECT_EQ(render(QStringLiteral("{{ (1 is defined) is sameas true }}")), QStringLiteral("True"));
}

} // namespace
