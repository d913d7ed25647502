/*
 * Checks the built-in filters, mostly as rows for the RenderTable test whose body is in
 * test_engine.cpp: a source, the expected output and, where needed, JSON values. Wrong arguments
 * have a table of their own, which compares the start of the error message and ignores the
 * position. The random filter is drawn repeatedly with a seeded source, and the last test pins the
 * list of filter names.
 */
#include "platform/random.h"
#include "template_test_util.h"

#include <QSet>

using namespace zmk;
using namespace zmk::testing;

namespace {

// The truncate length includes the ending: 'Hello world' cut to 9 keeps 6 characters before the
// three dots, and is then cut back to the last space, giving "Hello...". With true as second
// argument the space stays. Text that exceeds the length by no more than the leeway is left whole,
// as the call without leeway=0 shows. Centering puts the odd space on the right, so 'abc' in 6
// gets one before and two after. Replacing an empty text inserts at the gaps between characters
// and at both ends.
INSTANTIATE_TEST_SUITE_P(
    FilterText, RenderTable,
    ::testing::Values(
        RenderCase{"{{ 'Hello'|upper }} {{ 'Hello'|lower }} {{ 5|upper }} {{ 'straße'|upper }}",
                   "HELLO hello 5 STRASSE"},
        RenderCase{"{{ 'hELLO wORLD'|capitalize }}|{{ ''|capitalize }}|{{ 'élan'|capitalize }}", "Hello world||Élan"},
        // A capital sigma that ends a word lowers to the final sigma; one that begins a word or stands alone does not.
        RenderCase{"{{ 'ΣΑΣ'|lower }}|{{ 'ΟΔΟΣ ΣΑΣ'.lower() }}|{{ 'Σ'|lower }}|{{ \"ΑΣ'.\"|lower }}",
                   "σας|οδος σας|σ|ας'."},
        // The first character takes its full title case: a character that upper-cases to several keeps one capital.
        RenderCase{"{{ 'ßa'|capitalize }}|{{ 'ﬁNE'|capitalize }}|{{ 'ΑΣ'|capitalize }}|{{ 'ŉA'|capitalize }}|"
                   "{{ 'İA'|capitalize }}",
                   "Ssa|Fine|Ας|ʼNa|İa"},
        RenderCase{"{{ 'hello wORLD-wide (x)y'|title }}|{{ \"it's\"|title }}|{{ ''|title }}",
                   "Hello World-Wide (X)y|It's|"},
        // Each word's rest is lowered on its own: a sigma ending it takes the final form, one alone does not.
        RenderCase{"{{ 'ΟΔΟΣ ΣΑΣ'|title }}|{{ 'ΑΣ'|title }}|{{ 'ßa'|title }}", "Οδος Σας|Ασ|SSa"},
        RenderCase{"[{{ 'ab'|center(6) }}] [{{ 'abc'|center(6) }}] [{{ 'abc'|center(2) }}] [{{ 'a'|center }}]",
                   "[  ab  ] [ abc  ] [abc] [                                       a                                  "
                   "      ]"},
        RenderCase{"{{ '<a href=\"x\">&\\'</a>'|e }} {{ '<b>'|escape }} {{ none|e }}",
                   "&lt;a href=&#34;x&#34;&gt;&amp;&#39;&lt;/a&gt; &lt;b&gt; None"},
        RenderCase{"{{ 'aaa'|replace('a', 'b') }} {{ 'aaa'|replace('a', 'b', 2) }} {{ 'abc'|replace('', '-') }} "
                   "{{ 'abc'|replace('', '-', 2) }} {{ 1.5|replace('.', ',') }} {{ 'aa'|replace('x', 'y') }}",
                   "bbb bba -a-b-c- -a-bc 1,5 aa"},
        RenderCase{"[{{ '  a b  '|trim }}] [{{ 'xxaxx'|trim('x') }}] [{{ ''|trim }}] [{{ ' \\t\\n'|trim }}]",
                   "[a b] [a] [] []"},
        RenderCase{"{{ '<p>Hello <b>World</b></p>  <!-- c --> &amp; &lt;x&gt; &#65;&#x42;'|striptags }}",
                   "Hello World & <x> AB"},
        RenderCase{"[{{ 'a <b'|striptags }}] [{{ '  spaced   out '|striptags }}]", "[a <b] [spaced out]"},
        RenderCase{"{{ 'Hello world'|truncate(9, leeway=0) }}|{{ 'Hello world'|truncate(9, true, leeway=0) }}|"
                   "{{ 'Hello world'|truncate(11, leeway=0) }}|{{ 'Hello big world'|truncate(13, leeway=0) }}|"
                   "{{ 'Hello world'|truncate(9, end='!', leeway=0) }}|{{ 'Helloworld12'|truncate(8, leeway=0) }}|"
                   "{{ 'Hello world'|truncate(9) }}|{{ ('x' * 300)|truncate|length }}",
                   "Hello...|Hello ...|Hello world|Hello big...|Hello!|Hello...|Hello world|255"},
        RenderCase{"{{ 'one two, three_four 5'|wordcount }} {{ ''|wordcount }} {{ '日本 語'|wordcount }}", "4 0 2"},
        RenderCase{"{{ 'the quick brown fox'|wordwrap(10) }}", "the quick\nbrown fox"},
        RenderCase{"{{ 'abcdefghij'|wordwrap(4) }}|{{ 'abcdefghij'|wordwrap(4, false) }}", "abcd\nefgh\nij|abcdefghij"},
        RenderCase{"{{ 'a b c d'|wordwrap(3, wrapstring='<br>') }}", "a b<br>c d"},
        RenderCase{"{{ 'well-known words'|wordwrap(7) }}|{{ 'well-known'|wordwrap(7, break_on_hyphens=false) }}",
                   "well-\nknown\nwords|well-kn\nown"},
        RenderCase{"{{ 'line one\\n\\nline two'|wordwrap(5) }}", "line\none\n\nline\ntwo"},
        RenderCase{"{{ 3|string ~ '' }} {{ [1, 'a']|string }} {{ {'k': \"it's\"}|string }} {{ 2.50|string }}",
                   "3 [1, 'a'] {'k': \"it's\"} 2.5"},
        RenderCase{"{{ x|string }}", "{{x}}"}));

INSTANTIATE_TEST_SUITE_P(
    FilterNumbers, RenderTable,
    ::testing::Values(
        RenderCase{"{{ '42'|int }} {{ ' 7 '|int }} {{ '3.9'|int }} {{ -3.9|int }} {{ 'x'|int }} {{ 'x'|int(5) }} "
                   "{{ none|int }} {{ true|int }} {{ '1e3'|int }}",
                   "42 7 3 -3 0 5 0 1 1000"},
        RenderCase{"{{ 'ff'|int(base=16) }} {{ '0x1F'|int(0, 16) }} {{ '0b101'|int(base=2) }} {{ '1_000'|int }} "
                   "{{ '0o17'|int(base=8) }} {{ '012'|int(base=0) }} {{ '-0x10'|int(base=0) }}",
                   "255 31 5 1000 15 12 -16"},
        // Decimal digits of every script read as digits.
        RenderCase{"{{ '１２'|int }} {{ ' １２ '|int + 1 }} {{ '٣'|int }} {{ '𝟏𝟐'|int }} {{ '１２.５'|float }} "
                   "{{ '-１e２'|float }}",
                   "12 13 3 12 12.5 -100.0"},
        RenderCase{"{{ '1.5'|float }} {{ 2|float }} {{ 'x'|float }} {{ 'x'|float(-1) }} {{ ' -2e-3 '|float }} "
                   "{{ 'inf'|float }} {{ 'NaN'|float }} {{ '1_0.5'|float }} {{ '.5'|float }} {{ '5.'|float }}",
                   "1.5 2.0 0.0 -1 -0.002 inf nan 10.5 0.5 5.0"},
        RenderCase{"{{ -5|abs }} {{ -2.5|abs }} {{ 3|abs }} {{ true|abs }}", "5 2.5 3 1"},
        RenderCase{
            "{{ 1|filesizeformat }}|{{ 0|filesizeformat }}|{{ 999|filesizeformat }}|{{ 1000|filesizeformat }}|"
            "{{ 1500000|filesizeformat }}|{{ 1024|filesizeformat(true) }}|{{ 3000000000|filesizeformat(binary=true) }}|"
            "{{ '2048'|filesizeformat }}|{{ 1e30|filesizeformat }}",
            "1 Byte|0 Bytes|999 Bytes|1.0 kB|1.5 MB|1.0 KiB|2.8 GiB|2.0 kB|1000000.0 YB"},
        RenderCase{"{{ [1, 2, 3]|sum }} {{ [1.5, 2]|sum }} {{ []|sum }} {{ [1, 2]|sum(start=10) }} "
                   "{{ items|sum(attribute='n') }} {{ [[1], [2]]|sum(start=[]) }}",
                   "6 3.5 0 13 5 [1, 2]", R"({"items": [{"n": 2}, {"n": 3}]})"}));

// slice makes a fixed number of lists and batch lists of a fixed size. Seven items in 3 slices
// give sizes 3, 2 and 2, the extra item going to the front, and a fill value evens out the shorter
// ones. Length counts UTF-16 units, so an emoji counts as 2, yet reverse keeps its two units
// together. dictsort ignores case unless told otherwise, which puts B between a and c. A missing
// value acts as an empty sequence in length, list and items.
INSTANTIATE_TEST_SUITE_P(
    FilterSequences, RenderTable,
    ::testing::Values(
        RenderCase{"{{ [3, 1]|first }} {{ [3, 1]|last }} {{ 'abc'|first }} {{ 'abc'|last }} {{ m|first }} {{ m|last }}",
                   "3 1 a c x y", R"({"m": {"x": 1, "y": 2}})"},
        RenderCase{"[{{ []|first }}] [{{ []|last }}] {{ []|first is defined }}", "[] [] False"},
        RenderCase{"{{ [1, 2]|length }} {{ 'abc'|count }} {{ m|length }} {{ ''|length }} {{ missing|length }} "
                   "{{ '😀'|length }}",
                   "2 3 1 0 0 2", R"({"m": {"x": 1}})"},
        RenderCase{"{{ [1, 2, 3]|join }} {{ [1, 2]|join(', ') }} {{ users|join('/', attribute='name') }} "
                   "{{ 'abc'|join('-') }} {{ []|join('x') }}",
                   "123 1, 2 a/b a-b-c ", R"({"users": [{"name": "a"}, {"name": "b"}]})"},
        RenderCase{"{{ 'ab'|list }} {{ m|list }} {{ [1]|list }} {{ missing|list }}", "['a', 'b'] ['x'] [1] []",
                   R"({"m": {"x": 1}})"},
        RenderCase{"{{ [1, 2, 3]|reverse }} {{ 'abc'|reverse }} {{ m|reverse }} {{ 'a😀'|reverse }}",
                   "[3, 2, 1] cba ['y', 'x'] 😀a", R"({"m": {"x": 1, "y": 2}})"},
        RenderCase{
            "{{ range(7)|batch(3) }} {{ range(5)|batch(3, 'x') }} {{ []|batch(2) }} {{ range(4)|batch(2, none) }}",
            "[[0, 1, 2], [3, 4, 5], [6]] [[0, 1, 2], [3, 4, 'x']] [] [[0, 1], [2, 3]]"},
        RenderCase{"{{ range(7)|slice(3) }} {{ range(7)|slice(3, 'x') }} {{ range(2)|slice(3) }}",
                   "[[0, 1, 2], [3, 4], [5, 6]] [[0, 1, 2], [3, 4, 'x'], [5, 6, 'x']] [[0], [1], []]"},
        RenderCase{"{{ m|items }} {{ missing|items }}", "[['b', 1], ['a', 2]] []", R"({"m": {"b": 1, "a": 2}})"},
        RenderCase{"{{ m|dictsort }} {{ m|dictsort(reverse=true) }} {{ m|dictsort(by='value') }}",
                   "[['a', 3], ['B', 1], ['c', 2]] [['c', 2], ['B', 1], ['a', 3]] [['B', 1], ['c', 2], ['a', 3]]",
                   R"({"m": {"c": 2, "a": 3, "B": 1}})"},
        // Texts order by code point: U+FF5E comes before U+1F600, whose UTF-16 units are smaller.
        RenderCase{"{{ m|dictsort }} {{ '～' < '😀' }} {{ '😀' > '\ue000' }}",
                   "[['a', 3], ['～', 2], ['😀', 1]] True True", R"({"m": {"😀": 1, "～": 2, "a": 3}})"},
        RenderCase{"{{ m|dictsort(true) }}", "[['B', 1], ['a', 3], ['c', 2]]", R"({"m": {"c": 2, "a": 3, "B": 1}})"},
        RenderCase{"{{ users|map(attribute='name')|join(',') }} {{ ['a', 'b']|map('upper')|list }} "
                   "{{ ['a,b', 'c']|map('replace', ',', ';')|list }} {{ users|map(attribute='age', default=0)|list }} "
                   "{{ rows|map(attribute='0')|list }} {{ deep|map(attribute='u.n')|list }}",
                   "A,B ['A', 'B'] ['a;b', 'c'] [0, 30] [1, 3] ['x']",
                   R"({"users": [{"name": "A"}, {"name": "B", "age": 30}], "rows": [[1, 2], [3, 4]],
                   "deep": [{"u": {"n": "x"}}]})"},
        RenderCase{"{{ m|attr('a') }} {{ m|attr('b') is defined }} {{ m|item('a') }} {{ [5, 6]|item(1) }} "
                   "{{ ns|attr('v') }}",
                   "1 False 1 6 2", R"({"m": {"a": 1}, "ns": {"v": 2}})"}));

// Just undefined values are replaced by default: an empty text and none are kept, so none prints
// None. The second argument, also named boolean, extends the replacement to false values such as
// '' and 0. Without a default text the result is empty. A step through something missing is still
// undefined, so missing.deep can be caught too.
INSTANTIATE_TEST_SUITE_P(
    FilterDefaults, RenderTable,
    ::testing::Values(
        RenderCase{"{{ missing|default('d') }} {{ missing|d }}| {{ ''|default('d') }} {{ ''|default('d', true) }} "
                   "{{ 0|d('z', boolean=true) }} {{ none|default('n') }} {{ x|default('d') }}",
                   "d |  d z None 1", R"({"x": 1})"},
        RenderCase{"{{ missing.deep|default('d') }}", "d"}));

INSTANTIATE_TEST_SUITE_P(
    FilterJson, RenderTable,
    ::testing::Values(
        RenderCase{"{{ m|tojson }}", R"({"a": [1, 2.5, true, null], "b": "x"})",
                   R"({"m": {"b": "x", "a": [1, 2.5, true, null]}})"},
        RenderCase{"{{ \"<a href='x'>&</a>\"|tojson }}", R"("\u003ca href=\u0027x\u0027\u003e\u0026\u003c/a\u003e")"},
        RenderCase{"{{ 'é\\n\"\\\\'|tojson }}", R"("\u00e9\n\"\\")"},
        RenderCase{"{{ m|tojson(2) }}", "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}", R"({"m": {"b": {}, "a": [1]}})"},
        RenderCase{"{{ []|tojson }} {{ {}|tojson }} {{ 1e20|tojson }} {{ 'x'|tojson(0) }}", "[] {} 1e+20 \"x\""}));

// The filter has no seed argument, so the test steers it from outside by putting a seeded source
// in place for its own duration.
TEST(FilterRandom, PicksAnItemThroughTheProgramsRandomSource)
{
    SeededRandom seeded(7);
    // Declared after the source it is given, so it is destroyed first and the source outlives it.
    ScopedRandom scope(seeded);
    QSet<QString> seen;
    // Fifty draws make a missed item very unlikely: with even odds the chance is about 5 in
    // 1,000,000,000, and the fixed seed keeps the outcome the same from run to run.
    for (int i = 0; i < 50; ++i)
        seen.insert(render(QStringLiteral("{{ ['a', 'b', 'c']|random }}")));
    // Equality of the sets asks for two things: each item turned up at least once, and nothing
    // else did.
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Nothing can be picked from an empty list, and the result renders as nothing. The brackets in
    // the expected text come from the template itself.
    EXPECT_EQ(render(QStringLiteral("[{{ []|random }}]")), QStringLiteral("[]"));
    EXPECT_EQ(render(QStringLiteral("{{ 'x'|random }}")), QStringLiteral("x"));
}

struct FilterError
{
    const char *source;
    // The beginning of the message without the class name in front, which the test adds.
    const char *detail;
};

class FilterErrors : public ::testing::TestWithParam<FilterError>
{
};

// Only the start is compared, so these rows do not depend on the column of the error. A source
// that renders gives an empty message, which cannot start with the prefix, so the row fails.
TEST_P(FilterErrors, Fail)
{
    const QString message = renderError(QString::fromUtf8(GetParam().source));
    EXPECT_TRUE(message.startsWith(QStringLiteral("TemplateRuntimeError: ") + QString::fromUtf8(GetParam().detail)))
        << message.toStdString();
}

// map receives its filter name as a value, so an unknown name is found while rendering, whereas
// x|nofilter already fails in the parser. Numeric text too large for an integer is an error and
// does not fall back to the default as unreadable text does. sum starts at the integer 0, so ['a',
// 1] fails at its first item with "integer and text". The smallest length for truncate is 3
// because the default ending takes up three characters.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FilterErrors,
    ::testing::Values(
        FilterError{"{{ 'a'|abs }}", "abs needs a number, not text"},
        FilterError{"{{ 'a'|center('x') }}", "the width of center must be an integer, not text"},
        FilterError{"{{ [1]|batch(0) }}", "batch needs a count of at least 1, not 0"},
        FilterError{"{{ [1]|slice(0) }}", "slice needs a count of at least 1, not 0"},
        FilterError{"{{ [1]|dictsort }}", "dictsort needs a map, not list"},
        FilterError{"{{ {'a': 1}|dictsort(by='x') }}", "dictsort sorts by 'key' or by 'value'"},
        FilterError{"{{ {'a': 1, 'b': 'x'}|dictsort(by='value') }}", "'<' is not supported between text and integer"},
        FilterError{"{{ 'x'|filesizeformat }}", "filesizeformat needs a number, not text"},
        FilterError{"{{ 5|items }}", "items needs a map, not integer"},
        FilterError{"{{ 5|list }}", "a value of type integer cannot be iterated"},
        FilterError{"{{ 5|length }}", "a value of type integer has no length"},
        FilterError{"{{ [1]|map }}", "map needs a filter name or an attribute"},
        FilterError{"{{ [1]|map('nope') }}", "no filter named 'nope'"},
        FilterError{"{{ 'a'|replace('a') }}", "the new text of replace is missing"},
        FilterError{"{{ 'a'|truncate(2) }}", "truncate expects a length of at least 3, not 2"},
        FilterError{"{{ 'a'|truncate(5, leeway=-1) }}", "truncate expects a leeway of at least 0, not -1"},
        FilterError{"{{ 'a'|wordwrap(0) }}", "wordwrap needs a width above 0, not 0"},
        FilterError{"{{ 'a'|upper(1) }}", "upper takes at most 0 arguments (1 given)"},
        FilterError{"{{ 'a'|trim(nope=1) }}", "trim has no argument named 'nope'"},
        FilterError{"{{ 'a'|default('x', default_value='y') }}", "default got the argument 'default_value' twice"},
        FilterError{"{{ ['a', 1]|sum }}", "unsupported operand types for +: integer and text"},
        FilterError{"{{ '99999999999999999999'|int }}", "the integer '99999999999999999999' is out of range"},
        FilterError{"{{ 1e300|int }}", "the number 1e+300 is out of the integer range"},
        FilterError{"{{ x|tojson }}", "a value of type undefined cannot be written as JSON"},
        FilterError{"{{ range|tojson }}", "a value of type function cannot be written as JSON"}));

// Adding, renaming or removing a filter fails here until the list is updated. Aliases such as d, e
// and count have entries of their own.
TEST(FilterNames, AreExactlyTheSupportedSet)
{
    // Lists compare in order, so a new name has to go in its alphabetical place. The text is split
    // at single spaces: each literal but the last needs its trailing space, or two names would
    // merge, and a doubled space would add an empty entry.
    EXPECT_EQ(TemplateEnvironment::filterNames(),
              QString::fromLatin1("abs attr batch capitalize center count d default dictsort e escape filesizeformat "
                                  "first float int item items join last length list lower map random replace reverse "
                                  "slice string striptags sum title tojson trim truncate upper wordcount wordwrap")
                  .split(QLatin1Char(' ')));
}

} // namespace
