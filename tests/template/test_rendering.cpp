/*
 * Checks the rendering functions that sit on top of the template environments. Forbidden
 * statements are refused before anything else, after which the variants differ in how they treat
 * missing values and errors: renderTemplate keeps undefined placeholders, renderTemplateOrText
 * gives back its input on failure, and the strict ones throw. The JSON variant also escapes
 * printed values so that they stay inside their string. The last tests cover the settings of the
 * shared environments and the search for markers in JSON values.
 */
#include "platform/template/rendering.h"
#include "template_test_util.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

// Returns the refused opening, or an empty text when the statement check accepts the input. The
// message is compared on the way, so the cases below cover both the message and statement().
QString statementRefused(const QString &text)
{
    try {
        rejectForbiddenTags(text);
    } catch (const UnsupportedTemplateStatement &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unsupported Jinja template statement: ") + e.statement());
        return e.statement();
    }
    return {};
}

TEST(RejectForbiddenTags, RefusesTheSevenStatementsWithTheirOpening)
{
    // The reported opening is copied as written, including the sign after the percent and any
    // blanks or line breaks before the word. In the last case the "if" tags are passed over, and
    // the first of two forbidden statements is the one reported.
    const std::pair<const char *, const char *> cases[] = {
        {"{% include 'a' %}", "{% include"},
        {"x {%- import 'm' as m %}", "{%- import"},
        {"{%+macro m() %}", "{%+macro"},
        {"{% from 'x' import y %}", "{% from"},
        {"{%   extends 'base' %}", "{%   extends"},
        {"{%\ncall m() %}", "{%\ncall"},
        {"{% do x.append(1) %}", "{% do"},
        {"{% if a %}{% endif %}{% include 'b' %}{% import 'c' %}", "{% include"},
    };
    for (const auto &[text, statement] : cases)
        EXPECT_EQ(statementRefused(QString::fromUtf8(text)), QString::fromUtf8(statement)) << text;
}

TEST(RejectForbiddenTags, LeavesOtherWordsToTheEngine)
{
    // The check compares whole words with their case and looks directly behind the tag opening. So
    // "doing", "do_it" and "Include" pass, and so does a word behind a second minus sign. Whether
    // such a tag is valid is left to the engine.
    for (const char *text : {"{% doing %}", "{% Include 'a' %}", "{% if x %}include{% endif %}", "{{ include }}",
                             "{% set do_it = 1 %}", "{%- - include %}", "plain text"})
        EXPECT_EQ(statementRefused(QString::fromUtf8(text)), QString()) << text;
}

TEST(RenderTemplate, NoValuesMeansNoRendering)
{
    // With an empty object or null the text comes back untouched, even its comments and "if" tags.
    EXPECT_EQ(renderTemplate(QStringLiteral("Hi {{name}}"), Json::object()), QStringLiteral("Hi {{name}}"));
    EXPECT_EQ(renderTemplate(QStringLiteral("{# note #}{% if x %}y{% endif %}"), Json()),
              QStringLiteral("{# note #}{% if x %}y{% endif %}"));
    // The statement check comes before the shortcut for missing values, so a forbidden statement
    // is refused even when nothing would be rendered.
    EXPECT_THROW(renderTemplate(QStringLiteral("{% include 'a' %}"), Json::object()), UnsupportedTemplateStatement);
    try {
        renderTemplate(QStringLiteral("x {% include 'a' %}"), Json::object());
    } catch (const UnsupportedTemplateStatement &e) {
        EXPECT_EQ(e.statement(), QStringLiteral("{% include"));
    }
}

TEST(RenderTemplate, KeepsUndefinedPlaceholders)
{
    const Json a{{"a", 1}};
    EXPECT_EQ(renderTemplate(QStringLiteral("{{a}} and {{b}}"), a), QStringLiteral("1 and {{b}}"));
    // A kept placeholder is written anew from its name, which is why the blanks inside the braces
    // disappear.
    EXPECT_EQ(renderTemplate(QStringLiteral("{{ b }}"), a), QStringLiteral("{{b}}"));
    EXPECT_EQ(renderTemplate(QStringLiteral("{{b}}{{b}} {{ a }}"), a), QStringLiteral("{{b}}{{b}} 1"));
    // One value is enough to start the engine, and then comments are removed, unlike in the case
    // without values above.
    EXPECT_EQ(renderTemplate(QStringLiteral("{# note #}{{a}}"), Json{{"a", "x"}}), QStringLiteral("x"));
    EXPECT_EQ(renderTemplate(QStringLiteral("{% for i in [1, 2] %}{{b}}{{ i }}{% endfor %}"), a),
              QStringLiteral("{{b}}1{{b}}2"));
    // Expressions beyond a plain name are rendered, their undefined variables kept by the environment.
    EXPECT_EQ(renderTemplate(QStringLiteral("{{a|string}} {{b.c}} {{b|default('-')}}"), a),
              QStringLiteral("1 {{b.c}} -"));
}

TEST(RenderTemplate, ErrorsKeepThePositionsOfTheTextAsWritten)
{
    try {
        renderTemplate(QStringLiteral("{{b}}{{b}} {{ 1 / 0 }}"), Json{{"a", 1}});
        FAIL();
    } catch (const TemplateRuntimeError &e) {
        // Columns count from 1: two placeholders of five characters and a blank make 11, the
        // braces and a blank reach 14, "1" is 15, a blank 16 and "/" 17. Keeping {{b}} must not
        // shift this count.
        EXPECT_EQ(e.column(), 17); // the "/" as written
    }
    EXPECT_THROW(renderTemplate(QStringLiteral("{% if %}"), Json{{"a", 1}}), TemplateSyntaxError);
}

TEST(RenderTemplateOrText, GivesTheTextOnAnyError)
{
    const Json a{{"a", 1}};
    EXPECT_EQ(renderTemplateOrText(QStringLiteral("{{a}}!"), a), QStringLiteral("1!"));
    // The four texts fail for different reasons: a refused statement, a syntax error, a division
    // by zero and a range that is too large. In the first three the valid {{a}} or the name a must
    // remain unfilled, since no partial result is returned.
    for (const char *text :
         {"{% include 'x' %}{{a}}", "{% if %}{{a}}", "{{ a / 0 }}", "{% for i in range(20000) %}{% endfor %}"})
        EXPECT_EQ(renderTemplateOrText(QString::fromUtf8(text), a), QString::fromUtf8(text));
    // Values must form a map of names. A list can't supply them, and this too gives back the text
    // instead of an error.
    EXPECT_EQ(renderTemplateOrText(QStringLiteral("{{a}}"), Json::array({1})), QStringLiteral("{{a}}"));
}

// Texts without markup skip the engine; they must come out as the engine would give them.
TEST(RenderTemplateOrText, TextsWithoutMarkupAsTheEngineGivesThem)
{
    const Json a{{"a", 1}};
    for (const char *text : {"plain", "", "two\nlines", "a}} b %} c #}", "crlf\r\nline", "ends with\n", "ends\n\n",
                             "lone\rreturn", "50% off"}) {
        const QString t = QString::fromUtf8(text);
        // The engine's own result is the expected value, so the shortcut can't drift away from it.
        // Line endings and final line breaks are the delicate cases, because an engine may rewrite
        // them where a plain copy would not.
        EXPECT_EQ(renderTemplateOrText(t, a), appTemplateEnvironment().render(t, a)) << text;
    }
    // A text past the size budget cannot be rendered and is given back as it is.
    const QString huge(2 << 20, QLatin1Char('x'));
    // 2 << 20 is 2097152 characters. This case stays out of the loop because there is no engine
    // result to compare with.
    EXPECT_EQ(renderTemplateOrText(huge, a), huge);
}

TEST(RenderTemplateStrict, FailsOnUndefinedVariablesAndRefusedStatements)
{
    // Single braces are not markup, so the JSON around the placeholder passes through unchanged.
    EXPECT_EQ(renderTemplateStrict(QStringLiteral("{\"desc\":\"Read {{ n }} pages\"}"), Json{{"n", 42}}),
              QStringLiteral("{\"desc\":\"Read 42 pages\"}"));
    try {
        renderTemplateStrict(QStringLiteral("{{ pages }}"), Json{{"n", 1}});
        FAIL();
    } catch (const TemplateUndefinedError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("UndefinedError: pages"));
    }
    EXPECT_THROW(renderTemplateStrict(QStringLiteral("{% import 'x' %}"), Json::object()),
                 UnsupportedTemplateStatement);
    // Strict rendering happens even without values.
    EXPECT_THROW(renderTemplateStrict(QStringLiteral("{{ x }}"), Json::object()), TemplateUndefinedError);
    // The comment disappears although there are no values, whereas renderTemplate would return
    // this text as it is.
    EXPECT_EQ(renderTemplateStrict(QStringLiteral("{# c #}x"), Json::object()), QStringLiteral("x"));
}

TEST(RenderJsonTemplateStrict, PrintedValuesStayInsideTheirString)
{
    // The values a user types: none of them may end its string and add keys of its own.
    const QString value = QStringLiteral("a\"b\\c\nd\te\u0001\", \"off\": true, \"x\": \"");
    const Json values{{"v", value.toStdString()}, {"n", 7}};
    struct Case
    {
        const char *name;
        const char *source;
        // Null means that the content is not compared and just the shape of the result is checked,
        // as for the list, whose text form is not spelled out here.
        Json desc;
    };
    // Parsing undoes one level of escaping, so the expected text is the original value. A value
    // escaped twice would keep extra backslashes and differ, which is what the set block case
    // looks for.
    const Json printed = value.toStdString();
    const QList<Case> cases{
        {"an expression", R"({"desc":"<{{ v }}>"})", "<" + printed.get<std::string>() + ">"},
        {"a number", R"({"desc":"{{ n }}"})", "7"},
        {"a list prints as its text form", R"({"desc":"{{ [v] }}"})", Json()},
        {"a filter block writes its escaped prints", R"({"desc":"{% filter trim %} {{ v }} {% endfilter %}"})", printed},
        {"a set block escapes when printed, once", R"({"desc":"{% set w %}{{ v }}{% endset %}{{ w }}"})", printed},
        {"literal text stays as written", R"({"desc":"say \"hi\"\n{{ n }}"})", "say \"hi\"\n7"},
    };
    for (const Case &c : cases) {
        const Json rendered = parseJson(renderJsonTemplateStrict(QString::fromUtf8(c.source), values));
        ASSERT_TRUE(rendered.is_object()) << c.name;
        // A single key shows that the quote inside the value did not end the string, or "off" and
        // "x" would have appeared as keys of their own.
        EXPECT_EQ(rendered.size(), 1u) << c.name;
        ASSERT_TRUE(rendered["desc"].is_string()) << c.name;
        if (!c.desc.is_null()) {
            EXPECT_EQ(rendered["desc"], c.desc) << c.name;
        }
    }
    // Without the option nothing is escaped: the same value breaks the JSON text.
    EXPECT_THROW(parseJson(renderTemplateStrict(QStringLiteral(R"({"desc":"{{ v }}"})"), values)), FormatError);
    EXPECT_EQ(strictJsonTemplateEnvironment().settings().escape, OutputEscape::JsonString);
    EXPECT_EQ(strictJsonTemplateEnvironment().settings().undefined, UndefinedBehaviour::Strict);
    EXPECT_EQ(strictTemplateEnvironment().settings().escape, OutputEscape::None);
    EXPECT_THROW(renderJsonTemplateStrict(QStringLiteral(R"({"d":"{{ missing }}"})"), values), TemplateUndefinedError);
}

TEST(TemplateEnvironments, AreSharedAndConfiguredAsTheProgramNeeds)
{
    // Comparing addresses shows that repeated calls hand out the same object and don't build a new
    // environment.
    EXPECT_EQ(&appTemplateEnvironment(), &appTemplateEnvironment());
    EXPECT_EQ(appTemplateEnvironment().settings().undefined, UndefinedBehaviour::KeepPlaceholder);
    EXPECT_EQ(strictTemplateEnvironment().settings().undefined, UndefinedBehaviour::Strict);
    for (const TemplateEnvironment *env : {&appTemplateEnvironment(), &strictTemplateEnvironment()}) {
        EXPECT_EQ(env->settings().lineBreak, QStringLiteral("\n"));
        // The parts print 1, ['x'] and [0, 1], while print(1) adds nothing to the output. Both
        // environments must know these functions.
        EXPECT_EQ(env->render(QStringLiteral("{{ namespace(a=1).a }}{{ list('x') }}{{ range(2) }}{{ print(1) }}"),
                              Json::object()),
                  QStringLiteral("1['x'][0, 1]"));
    }
    // Called directly, the environment renders even without values: the blanks in the placeholder
    // are gone, which renderTemplate would have left in place.
    EXPECT_EQ(appTemplateEnvironment().render(QStringLiteral("{{ x }}"), Json::object()), QStringLiteral("{{x}}"));
}

TEST(ContainsTemplateMarkers, LooksIntoTextsListsAndMapValues)
{
    // The openings of expressions and statements count as markers, the opening of a comment does
    // not. The search goes down through lists and map values but ignores map keys, so "{{key}}" as
    // a key is not found.
    EXPECT_TRUE(containsTemplateMarkers(Json("a {{ b }}")));
    EXPECT_TRUE(containsTemplateMarkers(Json("{% if x %}")));
    EXPECT_FALSE(containsTemplateMarkers(Json("{# note #}")));
    EXPECT_FALSE(containsTemplateMarkers(Json("plain } {")));
    EXPECT_TRUE(containsTemplateMarkers(Json::array({1, Json{{"k", "{% if x %}"}}})));
    EXPECT_FALSE(containsTemplateMarkers(Json{{"{{key}}", "value"}}));
    EXPECT_FALSE(containsTemplateMarkers(Json(5)));
    EXPECT_FALSE(containsTemplateMarkers(Json()));
    // The overload for plain texts needs no closing braces, so an unfinished placeholder counts as
    // well.
    EXPECT_TRUE(containsTemplateMarkers(QStringLiteral("{{")));
}

} // namespace
