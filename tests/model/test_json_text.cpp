/*
 * Checks that two lenient JSON readers answer broken or unsuitable text with an empty result
 * instead of an exception, and how they treat the single items of a readable text.
 */
#include "model/json_text.h"

#include "platform/errors.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A converter that reads the "n" text of an object and fails when it has none.
QString nameOf(const Json &item)
{
    if (!item.contains("n") || !item["n"].is_string())
        throw FormatError(QStringLiteral("no name"));
    return jsonToQString(item["n"]);
}

} // namespace

TEST(DecodeJsonList, ConvertsTheObjectsOfAListAndNothingElse)
{
    struct Case
    {
        const char *text;
        QStringList expected;
    };
    // Items that are not objects have to be skipped before the converter sees them, because nameOf
    // would throw on them, and one throw empties the result, including names already read.
    const QList<Case> cases{
        {R"([1, {"n": "a"}, "x", null, {"n": "b"}])", {"a", "b"}},
        // One object the converter refuses: no part of the list.
        {R"([{"n": "a"}, {"m": 1}])", {}},
        {"", {}},
        {"{\"n\": \"a\"}", {}},
        {"[{\"n\": ", {}},
        {"[]", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeJsonList(QString::fromUtf8(c.text), nameOf), c.expected) << c.text;
}

TEST(DecodeStringMap, GivesTheTextsOfAnObject)
{
    const QMap<QString, QString> values =
        decodeStringMap(QStringLiteral(R"({"one": 1, "none": null, "who": "Ana", "list": [1, "a"]})"));
    EXPECT_EQ(values.value(QStringLiteral("one")), QStringLiteral("1"));
    // value() gives an empty text for a missing key too, so only contains() proves that the null
    // entry was kept.
    EXPECT_TRUE(values.contains(QStringLiteral("none")));
    EXPECT_EQ(values.value(QStringLiteral("none")), QString());
    EXPECT_EQ(values.value(QStringLiteral("who")), QStringLiteral("Ana"));
    EXPECT_EQ(values.value(QStringLiteral("list")), QStringLiteral(R"([1,"a"])"));
    for (const char *empty : {"[1, 2]", "{\"a\":", "", "\"text\"", "  "})
        EXPECT_TRUE(decodeStringMap(QString::fromUtf8(empty)).isEmpty()) << empty;
}
