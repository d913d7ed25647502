/*
 * Checks the template engine from source text to output or error, mostly through three helpers:
 * render with lenient settings, renderStrict, where using an undefined value fails, and
 * renderError, which turns an engine error into its message. Plain behaviour sits in tables of
 * rows that one parameterised body renders and compares, while errors have a table of their own,
 * compared with the full message. Tests that need other settings build their own environment. The
 * last group probes the limits on loops, sizes, work, time and nesting, several of them from both
 * sides, so that a shifted limit shows up here.
 */
#include "template_test_util.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

// The one body behind the RenderTable rows, including those in test_filters.cpp, which
// instantiates the table without defining a test for it. GoogleTest joins bodies and
// instantiations by fixture within one program, so the two sources have to be linked together; in
// a separate binary the filter rows would have no test to run.
TEST_P(RenderTable, Renders)
{
    const RenderCase &c = GetParam();
    // Source, values and result go through fromUtf8 so that rows with accents, Greek or emoji
    // compare as the same characters. A row that gives no values uses the default "{}", an empty
    // map, so names it does not set itself are undefined.
    EXPECT_EQ(render(QString::fromUtf8(c.source), parseJson(QString::fromUtf8(c.values))),
              QString::fromUtf8(c.expected));
}

// Integer division rounds down and the remainder takes the divisor's sign: -7 // 2 is -4, and -7 %
// 3 is 2 because -3 * 3 + 2 gives -7. A single slash yields a real number even when it divides
// evenly, hence 2.0. Unary minus binds tighter than the power, so - 2 ** 2 is (-2) ** 2, or 4.
// Comparisons chain: 3 > 2 > 2 means 3 > 2 and 2 > 2, which is false. "or" and "and" give back the
// deciding operand instead of a truth value, and tuples print as lists.
INSTANTIATE_TEST_SUITE_P(
    Operators, RenderTable,
    ::testing::Values(RenderCase{"{{ 1 + 2 * 3 }}", "7"}, RenderCase{"{{ (1 + 2) * 3 }}", "9"},
                      RenderCase{"{{ 7 // 2 }} {{ -7 // 2 }} {{ 7 % 3 }} {{ -7 % 3 }}", "3 -4 1 2"},
                      RenderCase{"{{ 7 / 2 }} {{ 4 / 2 }}", "3.5 2.0"},
                      RenderCase{"{{ 2 ** 10 }} {{ 2 ** -1 }}", "1024 0.5"},
                      RenderCase{"{{ 'a' ~ 1 ~ none }}", "a1None"},
                      RenderCase{"{{ 'ab' * 3 }} {{ [1] * 2 }}", "ababab [1, 1]"},
                      RenderCase{"{{ 'a' + 'b' }} {{ [1] + [2] }}", "ab [1, 2]"},
                      RenderCase{"{{ 1 < 2 < 3 }} {{ 3 > 2 > 2 }}", "True False"},
                      RenderCase{"{{ 1 == 1.0 }} {{ true == 1 }} {{ 'a' != 'b' }}", "True True True"},
                      RenderCase{"{{ 2 in [1, 2] }} {{ 'b' in 'abc' }} {{ 'k' in {'k': 1} }} {{ 3 not in [1] }}",
                                 "True True True True"},
                      RenderCase{"{{ not 0 }} {{ 0 or 'x' }} {{ 1 and 0 }} {{ none or [] }}", "True x 0 []"},
                      RenderCase{"{{ 'yes' if 1 else 'no' }} {{ 'yes' if 0 else 'no' }}", "yes no"},
                      RenderCase{"[{{ 'yes' if 0 }}]", "[]"}, RenderCase{"{{ -3|abs }} {{ - 2 ** 2 }}", "3 4"},
                      RenderCase{"{{ 1.5e3 }} {{ 1e16 }} {{ 0.0001 }} {{ 0.00001 }} {{ 1_000 }} {{ 0x1F }}",
                                 "1500.0 1e+16 0.0001 1e-05 1000 31"},
                      RenderCase{"{{ 'a\\tb\\n' }}|{{ \"it's\" }}|{{ '\\u00e9' }}", "a\tb\n|it's|\xc3\xa9"},
                      RenderCase{"{{ [1, 'a', none, true, 1.5] }}", "[1, 'a', None, True, 1.5]"},
                      RenderCase{"{{ {'a': 1, 'b': [2]} }}", "{'a': 1, 'b': [2]}"}, RenderCase{"{{ 1, 2 }}", "[1, 2]"},
                      RenderCase{"{{ ('a',) }} {{ () }}", "['a'] []"}));

// In the lenient environment a path that leads nowhere is no error: it renders as its own source
// text in double braces, so a missing attribute, a missing map key and an index past the end stay
// recognisable in the output. Negative indexes count from the end, and l[::-1] walks the list
// backwards. The third argument of replace limits the replacements, so 'aa' with a limit of 1
// becomes 'ba'.
INSTANTIATE_TEST_SUITE_P(
    Access, RenderTable,
    ::testing::Values(
        RenderCase{"{{ user.name }} {{ user['name'] }} {{ user.tags[1] }} {{ user.tags.0 }}", "Ann Ann b a",
                   R"({"user": {"name": "Ann", "tags": ["a", "b"]}})"},
        RenderCase{"{{ l[-1] }} {{ l[1:] }} {{ l[::-1] }} {{ l[:2] }} {{ 'hello'[1:3] }}",
                   "3 [2, 3] [3, 2, 1] [1, 2] el", R"({"l": [1, 2, 3]})"},
        RenderCase{"{{ m.items() }} {{ m.keys() }} {{ m.values() }} {{ m.get('x', 0) }} {{ m.get('a') }}",
                   "[['a', 1]] ['a'] [1] 0 1", R"({"m": {"a": 1}})"},
        RenderCase{
            "{{ ' a b '.strip() }}|{{ 'a,b'.split(',') }}|{{ 'a b'.split() }}|{{ 'ab'.startswith('a') }}|"
            "{{ 'ab'.endswith(['x', 'b']) }}|{{ 'aa'.replace('a', 'b', 1) }}|{{ 'Ab'.upper() }}{{ 'Ab'.lower() }}",
            "a b|['a', 'b']|['a', 'b']|True|True|ba|ABab"},
        RenderCase{"{{ 'xxaxx'.lstrip('x') }}|{{ 'xxaxx'.rstrip('x') }}", "axx|xxa"},
        RenderCase{"{{ missing }}|{{ missing.attr }}|{{ m.nope }}|{{ l[9] }}",
                   "{{missing}}|{{missing.attr}}|{{m.nope}}|{{l[9]}}", R"({"m": {}, "l": []})"}));

// The loop filter runs before the loop facts are worked out: over the odd numbers of range(10),
// loop.last is true at 9, so no comma trails. In the loop over 'ab' the first pass prints index 1,
// index0 0, revindex 2 and revindex0 1, then first, last, length 2, depth 1 and depth0 0. A name
// set inside a loop does not reach the outside, which gives 21: 2 within, the outer 1 after. A
// total across passes therefore needs a namespace, as in 0 + 1 + 2 + 3 = 6. Maps iterate in
// insertion order, here b before a.
INSTANTIATE_TEST_SUITE_P(
    Statements, RenderTable,
    ::testing::Values(
        RenderCase{"{% if a %}A{% elif b %}B{% else %}C{% endif %}", "B", R"({"a": 0, "b": 1})"},
        RenderCase{"{% if a %}A{% elif b %}B{% else %}C{% endif %}", "C", R"({"a": 0, "b": ""})"},
        RenderCase{"{% if missing %}A{% else %}B{% endif %}", "B"},
        RenderCase{"{% for x in l %}{{ x }}{% else %}empty{% endfor %}", "123", R"({"l": [1, 2, 3]})"},
        RenderCase{"{% for x in l %}{{ x }}{% else %}empty{% endfor %}", "empty", R"({"l": []})"},
        RenderCase{"{% for x in missing %}{{ x }}{% else %}none{% endfor %}", "none"},
        RenderCase{"{% for k, v in m|items %}{{ k }}={{ v }};{% endfor %}", "b=1;a=2;", R"({"m": {"b": 1, "a": 2}})"},
        RenderCase{"{% for k in m %}{{ k }}{% endfor %}", "ba", R"({"m": {"b": 1, "a": 2}})"},
        RenderCase{"{% for c in 'abc' %}{{ c }}.{% endfor %}", "a.b.c."},
        RenderCase{"{% for x in range(10) if x is odd %}{{ x }}{{ ',' if not loop.last }}{% endfor %}", "1,3,5,7,9"},
        RenderCase{"{% for x in 'ab' %}{{ loop.index }}{{ loop.index0 }}{{ loop.revindex }}{{ loop.revindex0 }}"
                   "{{ loop.first }}{{ loop.last }}{{ loop.length }}{{ loop.depth }}{{ loop.depth0 }};{% endfor %}",
                   "1021TrueFalse210;2110FalseTrue210;"},
        RenderCase{
            "{% for x in [1, 2, 3] %}{{ loop.previtem is defined }}{{ loop.nextitem|default('-') }};{% endfor %}",
            "False2;True3;True-;"},
        RenderCase{"{% for x in range(4) %}{{ loop.cycle('a', 'b') }}{% endfor %}", "abab"},
        RenderCase{"{% for x in [1, 1, 2, 2, 1] %}{{ 'C' if loop.changed(x) else '.' }}{% endfor %}", "C.C.C"},
        RenderCase{"{% for row in [[1, 2], [3]] %}{% for x in row %}{{ loop.index }}{% endfor %}|{% endfor %}",
                   "12|1|"},
        RenderCase{"{% set x = 1 %}{% for i in [1] %}{% set x = 2 %}{{ x }}{% endfor %}{{ x }}", "21"},
        RenderCase{
            "{% set ns = namespace(n=0) %}{% for i in [1, 2, 3] %}{% set ns.n = ns.n + i %}{% endfor %}{{ ns.n }}",
            "6"},
        RenderCase{"{% set ns = namespace({'a': 1}, b=2) %}{{ ns.a }}{{ ns.b }}{{ ns['a'] }}{{ ns.c is defined }}",
                   "121False"},
        RenderCase{"{% set a, b = [1, 2] %}{{ b }}{{ a }}", "21"}, RenderCase{"{% set a, b = 1, 2 %}{{ a + b }}", "3"},
        RenderCase{"{% set t %}Hi {{ n }}{% endset %}[{{ t }}]", "[Hi 5]", R"({"n": 5})"},
        RenderCase{"{% set t | upper %}hi{% endset %}{{ t }}", "HI"},
        RenderCase{"{% with a = 1, b = 2 %}{{ a + b }}{% endwith %}[{{ a }}]", "3[{{a}}]"},
        RenderCase{"{% filter upper|replace('A', '4') %}abc{% endfilter %}", "4BC"},
        RenderCase{"{% raw %}{{ x }}{% if %}{% endraw %}", "{{ x }}{% if %}"}, RenderCase{"a{# note {{ x }} #}b", "ab"},
        RenderCase{"{% set n = 3 %}{{ n }}{% set n = n + 1 %}{{ n }}", "34"},
        RenderCase{"{{ range(3) }} {{ range(1, 7, 2) }} {{ range(3, 0, -1) }} {{ list('ab') }} {{ list() }}",
                   "[0, 1, 2] [1, 3, 5] [3, 2, 1] ['a', 'b'] []"},
        RenderCase{"[{{ print('debug', 1) }}]", "[]"}, RenderCase{"{{ values.a }}", "1", R"({"values": {"a": 1}})"}));

// Scopes and maps past the size at which their names are found through an index rather than one by one: the same
// answers either way, a later binding of a name replacing the earlier one in its own scope only.
INSTANTIATE_TEST_SUITE_P(
    ManyNames, RenderTable,
    ::testing::Values(
        RenderCase{"{% set a1 = 1 %}{% set a2 = 2 %}{% set a3 = 3 %}{% set a4 = 4 %}{% set a5 = 5 %}{% set a6 = 6 %}"
                   "{% set a7 = 7 %}{% set a8 = 8 %}{% set a9 = 9 %}{% set a10 = 10 %}{% set a11 = 11 %}"
                   "{% set a3 = 30 %}{% set a11 = a11 + a1 %}"
                   "{{ a1 }},{{ a3 }},{{ a8 }},{{ a9 }},{{ a10 }},{{ a11 }},{{ a12 }}",
                   "1,30,8,9,10,12,{{a12}}"},
        RenderCase{"{% set x = 'out' %}{% for i in [1] %}{% set b1 = 1 %}{% set b2 = 2 %}{% set b3 = 3 %}"
                   "{% set b4 = 4 %}{% set b5 = 5 %}{% set b6 = 6 %}{% set b7 = 7 %}{% set b8 = 8 %}{% set b9 = 9 %}"
                   "{% set b10 = 10 %}{% set x = 'in' %}{{ x }}{{ b10 }}{{ i }}{% endfor %}|{{ x }}{{ b10 }}",
                   "in101|out{{b10}}"},
        RenderCase{"{% for i in range(3) %}{% set c1 = i %}{% set c2 = i %}{% set c3 = i %}{% set c4 = i %}"
                   "{% set c5 = i %}{% set c6 = i %}{% set c7 = i %}{% set c8 = i %}{% set c9 = i %}"
                   "{% set c9 = c9 * 10 %}{{ c9 }}{{ c1 }};{% endfor %}",
                   "00;101;202;"},
        RenderCase{"{{ m.k1 }} {{ m.k9 }} {{ m.k12 }} {{ m.k13 }} {{ m|length }} {{ m.inner.j10 }} {{ m.inner|list }}",
                   "1 9 12 {{m.k13}} 13 10 ['j1', 'j2', 'j3', 'j4', 'j5', 'j6', 'j7', 'j8', 'j9', 'j10']",
                   R"({"m": {"k1": 1, "k2": 2, "k3": 3, "k4": 4, "k5": 5, "k6": 6, "k7": 7, "k8": 8, "k9": 9,
                       "k10": 10, "k11": 11, "k12": 12, "inner": {"j1": 1, "j2": 2, "j3": 3, "j4": 4, "j5": 5,
                       "j6": 6, "j7": 7, "j8": 8, "j9": 9, "j10": 10}}})"},
        RenderCase{"{% set m = {'a': 1, 'b': 2, 'c': 3, 'd': 4, 'e': 5, 'f': 6, 'g': 7, 'h': 8, 'i': 9, 'j': 10, "
                   "'a': 11, 'j': 12} %}{{ m.a }} {{ m.j }} {{ m|length }} {{ m|list|join }}",
                   "11 12 10 abcdefghij"},
        RenderCase{"{% set ns = namespace(a1=1, a2=2, a3=3, a4=4, a5=5, a6=6, a7=7, a8=8, a9=9, a10=10) %}"
                   "{% set ns.a10 = 100 %}{% set ns.a11 = 11 %}{{ ns.a1 }} {{ ns.a10 }} {{ ns.a11 }}",
                   "1 100 11"}));

// A minus on a tag eats the whitespace on that side, line breaks included, up to the nearest text;
// what lies on the tag's other side stays, so the spaces around b survive in the first row. A plus
// keeps the whitespace: one space before the tag and one after it give the two in "a  b". A single
// line break at the very end of the source is dropped, and a second one stays. Both \r\n and a
// lone \r are read as \n.
INSTANTIATE_TEST_SUITE_P(Whitespace, RenderTable,
                         ::testing::Values(RenderCase{"a  {%- if true %} b {% endif -%}  c", "a b c"},
                                           RenderCase{"a\n  {{- 'x' -}}\n  b", "axb"},
                                           RenderCase{"a\n{#- c -#}\nb", "ab"},
                                           RenderCase{"a {%+ if true +%} b{% endif %}", "a  b"},
                                           RenderCase{"{% for x in [1, 2] -%}\n  {{ x }}\n{%- endfor %}", "12"},
                                           RenderCase{"x {%- raw -%}  {{ y }}  {%- endraw -%} z", "x{{ y }}z"},
                                           RenderCase{"line\n", "line"}, RenderCase{"line\n\n", "line\n"},
                                           RenderCase{"a\r\nb\rc", "a\nb\nc"}));

// The counterpart of the "line\n" row above, where default settings drop the final line break. The
// shared render helper keeps one environment with default settings, so a test of another setting
// has to build its own.
TEST(TemplateEngine, KeepsTrailingNewlineWhenAsked)
{
    TemplateSettings settings;
    settings.keepTrailingNewline = true;
    EXPECT_EQ(TemplateEnvironment(settings).render(QStringLiteral("a\n"), Json::object()), QStringLiteral("a\n"));
}

// With other delimiters set, the usual double braces lose their meaning and pass through as plain
// text. That is why the source holds both forms: <<x>> becomes 1 while {{x}} comes out unchanged.
TEST(TemplateEngine, DelimitersAndLineBreakAreConfigurable)
{
    TemplateSettings settings;
    settings.variableStart = QStringLiteral("<<");
    settings.variableEnd = QStringLiteral(">>");
    settings.blockStart = QStringLiteral("<%");
    settings.blockEnd = QStringLiteral("%>");
    // Applies to line breaks of the template text: the \n written before z in the source is
    // rendered as \r\n.
    settings.lineBreak = QStringLiteral("\r\n");
    const TemplateEnvironment env(settings);
    EXPECT_EQ(env.render(QStringLiteral("<% if x %><<x>>{{x}}<% endif %>\nz"), Json{{"x", 1}}),
              QStringLiteral("1{{x}}\r\nz"));
}

// A parsed template holds no values of its own; they arrive with the render call. The second
// rendering has to show b, so nothing remembered from the first may leak into it.
TEST(TemplateEngine, ParsedTemplatesRenderManyTimes)
{
    const TemplateEnvironment env;
    const Template t = env.parse(QStringLiteral("Hi {{ name }}"));
    EXPECT_EQ(t.render(Json{{"name", "a"}}), QStringLiteral("Hi a"));
    EXPECT_EQ(t.render(Json{{"name", "b"}}), QStringLiteral("Hi b"));
}

// Guards against numbers and flags changing kind on their way from JSON into the engine and back
// to text. Booleans and null appear under their Python names, and texts inside a list are quoted
// while a text on its own is not.
TEST(TemplateEngine, ValuesKeepTheirJsonKinds)
{
    // 9007199254740993 is 2 to the power 53, plus 1, the first positive integer that a double
    // cannot hold. Had it passed through floating point, it would print as 9007199254740992.
    const Json values = parseJson(
        QStringLiteral(R"({"i": 9007199254740993, "f": 2.5, "b": false, "n": null, "s": "ü", "l": [1, {"k": "v"}]})"));
    EXPECT_EQ(render(QStringLiteral("{{ i }} {{ f }} {{ b }} {{ n }} {{ s }} {{ l }}"), values),
              QString::fromUtf8("9007199254740993 2.5 False None ü [1, {'k': 'v'}]"));
    // Arithmetic has to stay in integers too: adding 1 in doubles would give 9007199254740992
    // instead of the expected value.
    EXPECT_EQ(render(QStringLiteral("{{ i + 1 }}"), values), QStringLiteral("9007199254740994"));
}

// ---- errors ----

struct ErrorCase
{
    // Rendered with an empty map of values, so a name such as x is undefined unless the source
    // sets it.
    const char *source;
    // The complete text, from the error class at the front to the position at the end, because the
    // test compares for equality.
    const char *message;
};

// A fixture of its own because the parameter type belongs to the fixture: RenderTable rows carry
// an expected output, these carry an expected message.
class Errors : public ::testing::TestWithParam<ErrorCase>
{
};

// renderError gives back an empty text when the source renders, so a row that stops failing shows
// up as a mismatch. An exception outside the TemplateError family is not caught there and fails
// the test as well.
TEST_P(Errors, CarryTheirPosition)
{
    EXPECT_EQ(renderError(QString::fromUtf8(GetParam().source)), QString::fromUtf8(GetParam().message));
}

// Lines and columns count from 1. In "a\n  {{ 1 + }}" the second line has two spaces, the opening
// braces at 3 and 4, the 1 at 6, the plus at 8 and the closing braces at 10, which is what the
// parser reports. A tag or comment left open is reported where it starts, an unclosed statement
// where the template ends. Unknown filters and tests belong to this table because their names are
// looked up while parsing, before x is found to have no value.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Errors,
    ::testing::Values(
        ErrorCase{"{% if x %}a", "TemplateSyntaxError: unexpected end of template: the 'if' statement at line 1 is not "
                                 "closed (expected 'elif' or 'else' or 'endif') (line 1, column 12)"},
        ErrorCase{"a\n  {{ 1 + }}", "TemplateSyntaxError: unexpected '}}' (line 2, column 10)"},
        ErrorCase{"{{ x", "TemplateSyntaxError: unexpected end of template, the tag is not closed (line 1, column 1)"},
        ErrorCase{"{# x", "TemplateSyntaxError: the comment is not closed (line 1, column 1)"},
        ErrorCase{"{% endif %}", "TemplateSyntaxError: unknown statement 'endif' (line 1, column 4)"},
        ErrorCase{"{% include 'a' %}",
                  "TemplateSyntaxError: the statement 'include' is not supported (line 1, column 4)"},
        ErrorCase{"{% macro m() %}{% endmacro %}",
                  "TemplateSyntaxError: the statement 'macro' is not supported (line 1, column 4)"},
        ErrorCase{"{{ x|nofilter }}", "TemplateSyntaxError: no filter named 'nofilter' (line 1, column 6)"},
        ErrorCase{"{{ x is notatest }}", "TemplateSyntaxError: no test named 'notatest' (line 1, column 9)"},
        ErrorCase{"{{ 'abc }}", "TemplateSyntaxError: the text literal is not closed (line 1, column 4)"},
        ErrorCase{"{{ (1 }}", "TemplateSyntaxError: unexpected '}', expected ')' (line 1, column 7)"},
        ErrorCase{"{{ 1) }}", "TemplateSyntaxError: unexpected ')' (line 1, column 5)"},
        ErrorCase{"{{ 1 $ 2 }}", "TemplateSyntaxError: unexpected character '$' (line 1, column 6)"},
        ErrorCase{"{% for x in y recursive %}{% endfor %}",
                  "TemplateSyntaxError: recursive loops are not supported (line 1, column 15)"},
        ErrorCase{"{% set true = 1 %}", "TemplateSyntaxError: cannot assign to 'true' (line 1, column 8)"},
        ErrorCase{"{{ 99999999999999999999 }}", "TemplateSyntaxError: the number is too large (line 1, column 4)"},
        ErrorCase{"{{ f(a=1, 2) }}",
                  "TemplateSyntaxError: a positional argument follows a named one (line 1, column 11)"}));

// An arithmetic error points at its operator, as with the slash at column 6 of the first row,
// while a failed comparison points at its left operand. The largest 64-bit integer is still a
// valid literal, and adding 1 raises an error instead of wrapping round. Printing an undefined
// name is allowed by the lenient environment, but calculating with it is not, and that message
// carries no position. Namespaces and loops are refused as members of lists, maps and namespaces.
INSTANTIATE_TEST_SUITE_P(
    Runtime, Errors,
    ::testing::Values(
        ErrorCase{"{{ 1 / 0 }}", "TemplateRuntimeError: division by zero (line 1, column 6)"},
        ErrorCase{"ok\n{{ 'a' - 1 }}",
                  "TemplateRuntimeError: unsupported operand types for -: text and integer (line 2, "
                  "column 8)"},
        ErrorCase{"{{ 1 < 'a' }}",
                  "TemplateRuntimeError: '<' is not supported between integer and text (line 1, column 4)"},
        ErrorCase{"{% for x in 5 %}{% endfor %}", "TemplateRuntimeError: a value of type integer cannot be iterated "
                                                  "(line 1, column 13)"},
        ErrorCase{"{{ 9223372036854775807 + 1 }}",
                  "TemplateRuntimeError: the integer result leaves the 64-bit range (line 1, column 24)"},
        ErrorCase{"{{ x + 1 }}", "UndefinedError: x"},
        ErrorCase{"{{ 5() }}", "TemplateRuntimeError: a value of type integer cannot be called (line 1, column 4)"},
        ErrorCase{"{% set a, b = [1] %}",
                  "TemplateRuntimeError: cannot unpack 1 values into 2 names (line 1, column 8)"},
        ErrorCase{
            "{% set x = 1 %}{% set x.y = 2 %}",
            "TemplateRuntimeError: cannot set the attribute 'y' of a value of type integer: only a namespace takes "
            "attributes (line 1, column 23)"},
        ErrorCase{"{% set ns = namespace() %}{{ [ns] }}",
                  "TemplateRuntimeError: a namespace cannot be put into a list, map or namespace (line 1, column 30)"},
        ErrorCase{"{% for x in [1] %}{% set l = loop %}{% set ns = namespace(l=l) %}{% endfor %}",
                  "TemplateRuntimeError: a loop cannot be put into a list, map or namespace (line 1, column 49)"},
        ErrorCase{"{{ {1: 2} }}", "TemplateRuntimeError: map keys must be texts, not integer (line 1, column 5)"},
        ErrorCase{"{{ 'x' % 1 }}",
                  "TemplateRuntimeError: formatting texts with '%' is not supported (line 1, column 8)"},
        ErrorCase{"{{ range(1, 2, 0) }}", "TemplateRuntimeError: the step of range cannot be zero (line 1, column 4)"},
        ErrorCase{"{{ [1][::0] }}", "TemplateRuntimeError: the slice step cannot be zero (line 1, column 7)"}));

// Callers can read the position from the exception without picking the message apart.
TEST(TemplateErrors, PositionIsAlsoInTheFields)
{
    try {
        render(QStringLiteral("a\nb {{ 1 // 0 }}"));
        // Reached only if nothing was thrown; without it a successful rendering would skip the
        // checks below and pass.
        FAIL();
    } catch (const TemplateRuntimeError &e) {
        EXPECT_EQ(e.line(), 2);
        // The operator starts at column 8 of the second line: b is at 1, the braces at 3 and 4,
        // the 1 at 6.
        EXPECT_EQ(e.column(), 8);
    }
}

// ---- strict undefined ----

TEST(StrictUndefined, UseOfAnUndefinedVariableFailsWithItsName)
{
    // Written as try and catch because several properties of the same exception are checked, which
    // EXPECT_THROW cannot do.
    try {
        renderStrict(QStringLiteral("Hi\n  {{ name }}"));
        FAIL();
    } catch (const TemplateUndefinedError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("UndefinedError: name"));
        EXPECT_EQ(e.name(), QStringLiteral("name"));
        // The fields are the way to learn the place of this error, since its message holds just
        // the name.
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 6);
    }
}

// x is missing from the values and m is an empty map, so each source touches something undefined.
// Printing, branching, looping, filtering, comparing, calling and negating all count as use, and
// so does a type test such as "is string"; the exceptions are covered by the next test.
TEST(StrictUndefined, EveryUseFails)
{
    for (const char *source :
         {"{{ x }}", "{% if x %}{% endif %}", "{% for i in x %}{% endfor %}", "{{ x|upper }}", "{{ x|length }}",
          "{{ x ~ 'a' }}", "{{ x == 1 }}", "{{ x.y }}", "{{ x[0] }}", "{{ x is string }}", "{{ 'a'|replace(x, 'b') }}",
          "{{ x() }}", "{{ m.nope }}", "{{ range(x) }}", "{{ namespace(a=x) }}", "{{ -x }}"}) {
        // Adds the source to a failure report; otherwise the sixteen cases of the loop could not
        // be told apart.
        SCOPED_TRACE(source);
        EXPECT_THROW(renderStrict(QString::fromUtf8(source), Json{{"m", Json::object()}}), TemplateUndefinedError);
    }
    try {
        renderStrict(QStringLiteral("{{ m.nope }}"), Json{{"m", Json::object()}});
    } catch (const TemplateUndefinedError &e) {
        // The name is the full path as written, not just the missing last key. The loop above has
        // already required this same source to throw.
        EXPECT_EQ(e.name(), QStringLiteral("m.nope"));
    }
}

// Asking whether a value is defined, or giving it a default, is not a use. Neither is assigning
// it: after y = x, y is itself undefined, so the last test prints False.
TEST(StrictUndefined, TestsAndDefaultsMayLookAtIt)
{
    EXPECT_EQ(renderStrict(QStringLiteral("{{ x is defined }} {{ x is undefined }} {{ x|default('d') }} {{ x|d(1) }}"
                                          "{% set y = x %}{{ y is defined }}")),
              QStringLiteral("False True d 1False"));
    EXPECT_EQ(renderStrict(QStringLiteral("{{ a }}"), Json{{"a", 1}}), QStringLiteral("1"));
    // An inline if without an else yields nothing when its condition fails, and strict mode
    // accepts that. On the last pass the comma is simply left out.
    EXPECT_EQ(renderStrict(QStringLiteral("{% for x in [1, 2] %}{{ x }}{{ ',' if not loop.last }}{% endfor %}")),
              QStringLiteral("1,2"));
    try {
        renderStrict(QStringLiteral("{{ []|first }}"));
        ADD_FAILURE();
    } catch (const TemplateUndefinedError &e) {
        // A value that is undefined for want of items, and not for want of a variable, carries a
        // description in place of a name.
        EXPECT_EQ(e.message(), QStringLiteral("UndefinedError: the first item of nothing"));
    }
}

// ---- budget ----

TEST(TemplateBudget, LoopIterationsAreBoundedInAll)
{
    // 99 outer and 9,900 inner iterations, then one more: exactly the budget.
    const QString nested = QStringLiteral("{% for i in range(99) %}{% for j in range(100) %}{% endfor %}{% endfor %}");
    // The two nested loops use 99 + 99 * 100 = 9,999 iterations and the single pass of the third
    // makes 10,000, which is still accepted. Sequential and nested loops draw on the same count.
    EXPECT_EQ(render(nested + QStringLiteral("{% for k in [1] %}x{% endfor %}")), QStringLiteral("x"));
    // One more item makes 10,001. The nested part is 73 characters long, so column 74 is where the
    // tag of the third loop begins.
    EXPECT_EQ(renderError(nested + QStringLiteral("{% for k in [1, 2] %}{% endfor %}")),
              QStringLiteral("TemplateLimitError: the rendering takes more than 10000 loop iterations (line 1, "
                             "column 74)"));
    // Items rejected by the loop filter count as well. This loop has no pass that runs its body,
    // yet it has 20,000 candidates to examine.
    EXPECT_THROW(render(QStringLiteral("{% for i in range(20000) if false %}{% endfor %}")), TemplateLimitError);
}

// The limit applies to intermediate values as well as to the finished output, whichever operator,
// function or filter produces them. 'ab' * 600000 would hold 1,200,000 characters, and
// range(2000000) is refused even though just its length is asked for.
TEST(TemplateBudget, ProducedTextsAndListsAreBounded)
{
    // Compared as a part of the message, because the class name in front and the position behind
    // differ from what is listed here.
    const QString message =
        QStringLiteral("the rendering produces a text or list larger than 1048576 characters or items");
    // The sources take different routes to the limit: repetition, joining, padding, filling,
    // replacing and adding lists. Printing s twice exceeds it through the output alone, as s
    // itself is exactly as long as allowed. The cases with the largest 64-bit integer need the
    // size to be judged before anything is built, since such a text or list could not be held in
    // memory.
    for (const char *source :
         {"{{ 'ab' * 600000 }}", "{{ range(2000000)|length }}", "{{ 'x'|center(2000000) }}",
          "{% set s = 'x' * 1048576 %}{{ s ~ 'y' }}", "{{ [1, 2]|batch(2000000, 0) }}",
          "{{ 'x x'|wordwrap(1, wrapstring='y' * 1048576) }}", "{{ [1] * 2000000 }}", "{{ range(10)|slice(2000000) }}",
          "{% set s = 'x' * 1048576 %}{{ s }}{{ s }}", "{{ 'x' * 9223372036854775807 }}",
          "{{ range(9223372036854775807) }}", "{{ ('x' * 600000)|replace('x', 'yy') }}",
          "{{ (range(600000)|list) + (range(600000)|list) }}"}) {
        SCOPED_TRACE(source);
        try {
            render(QString::fromUtf8(source));
            ADD_FAILURE() << "rendered";
        } catch (const TemplateLimitError &e) {
            EXPECT_TRUE(e.message().contains(message)) << e.message().toStdString();
        }
    }
    // Exactly 1,048,576 characters are accepted, so the limit includes its own value.
    EXPECT_EQ(render(QStringLiteral("{{ ('x' * 1048576)|length }}")), QStringLiteral("1048576"));
}

// A hundred passes stay far below the loop limit and the text of 1,000,000 characters stays below
// the size limit, so neither of those can stop this rendering. What does is the sum of the work:
// 100 times 1,000,000 characters to measure.
TEST(TemplateBudget, TotalWorkIsBounded)
{
    // Each step is small, but together they read far more than the budget allows.
    EXPECT_THROW(
        render(QStringLiteral("{% set s = 'x' * 1000000 %}{% for i in range(100) %}{{ s|length }}{% endfor %}")),
        TemplateLimitError);
}

// Nesting is limited in the parser, which is why these are syntax errors. The cases fix that 200
// levels are refused and 50 accepted; they leave open where between the two the limit lies.
TEST(TemplateBudget, DeepNestingIsRefusedWhenParsing)
{
    EXPECT_THROW(render(QStringLiteral("{{ ") + QString(200, QLatin1Char('(')) + QStringLiteral("1") +
                        QString(200, QLatin1Char(')')) + QStringLiteral(" }}")),
                 TemplateSyntaxError);
    // Depth counts, not length: a chain of nested operators is refused ...
    QString nestedSums = QStringLiteral("{{ ");
    // Builds "(1 + (1 + (1 + ...", where each sum is the right operand of the one before it and so
    // lies one level deeper.
    for (int i = 0; i < 200; ++i)
        nestedSums += QStringLiteral("(1 + ");
    EXPECT_THROW(render(nestedSums + QStringLiteral("1") + QString(200, QLatin1Char(')')) + QStringLiteral(" }}")),
                 TemplateSyntaxError);
    QString ifs;
    for (int i = 0; i < 200; ++i)
        ifs += QStringLiteral("{% if 1 %}");
    EXPECT_THROW(render(ifs), TemplateSyntaxError);
    // The limit must leave room for ordinary expressions: fifty pairs of parentheses still render.
    EXPECT_EQ(render(QStringLiteral("{{ ") + QString(50, QLatin1Char('(')) + QStringLiteral("1") +
                     QString(50, QLatin1Char(')')) + QStringLiteral(" }}")),
              QStringLiteral("1"));
}

TEST(TemplateBudget, FlatChainsOfAnyLengthRender)
{
    // ... while a flat chain of operators or filters is one level, however long.
    struct Case
    {
        // Repeated count times with the separator between the copies, so the separator appears
        // count - 1 times.
        QString element;
        QString separator;
        int count;
        QString rendered;
    };
    // The second row mixes precedences in one chain: 2 * 1 - 1 makes 1 for each of the first 299
    // elements, and the final 2 stands alone, giving 299 + 2 = 301. The rows for "or" and "and"
    // use operands that do not decide the result, so evaluation has to go through to the end.
    const QList<Case> cases{
        {QStringLiteral("1"), QStringLiteral(" + "), 5000, QStringLiteral("5000")},
        {QStringLiteral("2"), QStringLiteral(" * 1 - 1 + "), 300, QStringLiteral("301")},
        {QStringLiteral("'a'"), QStringLiteral(" ~ "), 1000, QString(1000, QLatin1Char('a'))},
        {QStringLiteral("false"), QStringLiteral(" or "), 500, QStringLiteral("False")},
        {QStringLiteral("true"), QStringLiteral(" and "), 500, QStringLiteral("True")},
    };
    for (const Case &c : cases) {
        QStringList parts(c.count, c.element);
        EXPECT_EQ(render(QStringLiteral("{{ ") + parts.join(c.separator) + QStringLiteral(" }}")), c.rendered)
            << c.separator.toStdString();
    }
    QString filters = QStringLiteral("{{ ' x '");
    // Filters chain to the same length: 500 trims in a row, with upper at the end to show that the
    // value made it through.
    for (int i = 0; i < 500; ++i)
        filters += QStringLiteral("|trim");
    EXPECT_EQ(render(filters + QStringLiteral("|upper }}")), QStringLiteral("X"));
    // Left to right, and "and" / "or" still stop at the deciding operand.
    EXPECT_EQ(render(QStringLiteral("{{ 10 - 2 - 3 }} {{ 2 ** 3 ** 2 }} {{ 0 or '' or 'x' or undefined_thing }}")),
              QStringLiteral("5 64 x"));
    // Even inside a flat chain an error has to name the operator that failed. The slash is at
    // column 10, whereas the first plus is at column 6.
    EXPECT_EQ(renderError(QStringLiteral("{{ 1 + 2 / 0 + 3 }}")).contains(QStringLiteral("column 10")), true)
        << renderError(QStringLiteral("{{ 1 + 2 / 0 + 3 }}")).toStdString();
}

// The time limit is a separate guard for renderings that stay within the counted limits. The loop
// below has 10,000 passes, exactly what the loop limit allows, and each one turns 60,000 items
// into as many one-item lists.
TEST(TemplateBudget, ARenderingMayHaveATimeLimit)
{
    TemplateSettings settings;
    settings.limits.maxDuration = std::chrono::milliseconds(20);
    const TemplateEnvironment env(settings);
    // Light in counted work, heavy in time: each step copies a long list.
    const QString heavy = QStringLiteral(
        "{% set l = range(60000)|list %}{% for i in range(10000) %}{% set m = l|batch(1)|list %}{% endfor %}");
    try {
        env.render(heavy, Json::object());
        ADD_FAILURE() << "rendered";
    } catch (const TemplateLimitError &e) {
        // The message quotes the configured limit, which also proves that time ran out and not one
        // of the other limits, since those raise the same exception type.
        EXPECT_TRUE(e.message().contains(QStringLiteral("the rendering takes longer than 20 ms")))
            << e.message().toStdString();
    }
    // The clock belongs to a single rendering: the same environment, just timed out, must render a
    // short template as usual.
    EXPECT_EQ(env.render(QStringLiteral("{{ 1 + 1 }}"), Json::object()), QStringLiteral("2"));
}

// Every pass wraps the previous list in a new one, so the value gains a level each time without
// any nesting in the source. The parser's limit cannot see this, and 500 passes are well within
// the loop limit, so depth has to be checked while rendering. The namespace carries the list from
// pass to pass.
TEST(TemplateBudget, ValuesDoNotNestWithoutBound)
{
    EXPECT_THROW(render(QStringLiteral("{% set ns = namespace(l=[]) %}{% for i in range(500) %}{% set ns.l = [ns.l] %}"
                                       "{% endfor %}")),
                 TemplateRuntimeError);
}

} // namespace
