#include "platform/errors.h"
#include "platform/json.h"
#include "platform/json_limits.h"

#include <QList>

#include <gtest/gtest.h>

using namespace zmk;

TEST(Json, KeepsInsertionOrderWhenWriting)
{
    Json j;
    j["zeta"] = 1;
    j["alpha"] = 2;
    EXPECT_EQ(dumpJson(j), QStringLiteral("{\"zeta\":1,\"alpha\":2}"));
}

TEST(Json, DeepEqualityIgnoresKeyOrderButNotListOrder)
{
    const Json a = parseJson(QStringLiteral(R"({"a":1,"b":{"x":[1,2],"y":null}})"));
    const Json b = parseJson(QStringLiteral(R"({"b":{"y":null,"x":[1,2]},"a":1})"));
    const Json c = parseJson(QStringLiteral(R"({"b":{"y":null,"x":[2,1]},"a":1})"));
    EXPECT_TRUE(jsonDeepEqual(a, b));
    EXPECT_EQ(jsonDeepHash(a), jsonDeepHash(b));
    EXPECT_FALSE(jsonDeepEqual(a, c));
    // ordered_json's own comparison depends on order, which is why records never use it.
    EXPECT_FALSE(a == b);
}

TEST(Json, NumbersCompareByValue)
{
    EXPECT_TRUE(jsonDeepEqual(Json(1), Json(1.0)));
    EXPECT_EQ(jsonDeepHash(Json(1)), jsonDeepHash(Json(1.0)));
    EXPECT_TRUE(jsonDeepEqual(Json(0.0), Json(-0.0)));
    EXPECT_EQ(jsonDeepHash(Json(0.0)), jsonDeepHash(Json(-0.0)));
    EXPECT_TRUE(jsonDeepEqual(Json(std::nan("")), Json(std::nan(""))));
    EXPECT_FALSE(jsonDeepEqual(Json(1), Json("1")));
    // Large integers stay integers.
    const Json big = parseJson(QStringLiteral("9007199254740993"));
    EXPECT_TRUE(big.is_number_integer());
    EXPECT_EQ(big.get<qint64>(), 9007199254740993LL);
}

TEST(Json, ParseFailureIsFormatError)
{
    EXPECT_THROW(parseJson(QStringLiteral("{nope")), FormatError);
    EXPECT_EQ(jsonToQString(toJson(QStringLiteral("日本語 ✓"))), QStringLiteral("日本語 ✓"));
}

// Every step after parsing walks a value recursively: a text nested 100,000 deep (600 KB) would overflow the stack
// there. Parsing refuses a text deeper than 256 levels, before it builds anything; brackets inside strings do not
// count, and 256 levels are taken.
TEST(Json, TextsNestedDeeperThanTheLimitAreRefusedWhileTheyAreRead)
{
    const auto nested = [](int depth, const char *open, const char *close) {
        QByteArray text;
        for (int i = 0; i < depth; ++i)
            text += open;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    for (const QByteArray &deep : {nested(100000, "[", "]"), nested(100000, "{\"a\":", "}"), nested(257, "[", "]")}) {
        try {
            parseJson(deep);
            ADD_FAILURE() << "parsed";
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("JSON text nests deeper than 256 levels"));
        }
        QString why;
        EXPECT_EQ(tryParseJson(deep, &why), std::nullopt);
        EXPECT_EQ(why, QStringLiteral("JSON text nests deeper than 256 levels"));
    }
    EXPECT_TRUE(parseJson(nested(256, "[", "]")).is_array());
    // Brackets and escaped quotes inside strings are text.
    const Json text = parseJson(QByteArray("{\"a\":\"") + QByteArray(1000, '[') + "\\\"" + QByteArray(1000, '{') +
                                "\"}");
    EXPECT_EQ(text["a"].get<std::string>().size(), 2001u);
    QString why;
    EXPECT_EQ(tryParseJson("{nope", &why), std::nullopt);
    EXPECT_TRUE(why.contains(QStringLiteral("parse error"))) << why.toStdString();
}

// The document parseJson builds is the one nlohmann's own reader builds from the same text, value for value and
// key for key in the same order (a key given twice keeps its first place and its last value), and a text that is
// no JSON fails with the same message.
TEST(Json, ParsedDocumentsAreTheLibraryReadersOwn)
{
    QByteArray wide = "{";
    for (int i = 0; i < 40; ++i)
        wide += (i ? ",\"k" : "\"k") + QByteArray::number(i % 23) + "\":" + QByteArray::number(i);
    wide += "}";
    const QList<QByteArray> texts{
        "null", "true", "0", "-12", "18446744073709551615", "9223372036854775808", "1.5e3", "-0.0", "\"a\\u00e9\\n\"",
        "[]", "{}", "[[],{},[{}]]", " {\"z\":1,\"a\":[1,2,{\"y\":null,\"b\":false}],\"m\":{}} ",
        "[0.1,-2.5e-3,1E+2,4.9e-324,1e-400,123456789012345678901234567890,-9223372036854775808,-0]",
        " \r\n\t[ \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u00e9\\ud83d\\ude00\" , \"日本語 ✓😀\" ] ",
        R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"b":[1],"a":{"y":2},"a":[3]})", wide,
        R"([{"trigger":[{"pattern":"DateRP","every":["Mon","Wed"]}],"at":"07:30","off":false,"except":["Sun"]},)"
        R"({"trigger":[],"desc":"日本語 ✓","tag":["a","b"],"max_count":3}])",
    };
    for (const QByteArray &text : texts) {
        const Json expected = Json::parse(text.constBegin(), text.constEnd());
        const Json read = parseJson(text);
        EXPECT_EQ(read.dump(), expected.dump()) << text.toStdString();
        EXPECT_EQ(read, expected) << text.toStdString();
        EXPECT_EQ(tryParseJson(text).value_or(Json()).dump(), expected.dump()) << text.toStdString();
    }
    for (const QByteArray &text :
         QList<QByteArray>{"", "{nope", "[1,2", "{\"a\":1,}", "[1] 2", "\"\\x\"", "01", "1.", "-", "1e", ".5", "tru",
                           "\"a\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\\udc00\"", "\"\\ud800x\"", "\"a\x01\"",
                           "{\"a\" 1}", "1e400", "[-1e400]"}) {
        std::string expected;
        try {
            const Json parsed = Json::parse(text.constBegin(), text.constEnd());
            ADD_FAILURE() << "the library parsed " << parsed.dump();
        } catch (const nlohmann::json::exception &e) {
            expected = e.what();
        }
        ASSERT_FALSE(expected.empty()) << text.toStdString();
        try {
            parseJson(text);
            ADD_FAILURE() << "parsed " << text.toStdString();
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QString::fromStdString(expected));
        }
        QString why;
        EXPECT_EQ(tryParseJson(text, &why), std::nullopt);
        EXPECT_EQ(why, QString::fromStdString(expected));
    }
}

TEST(Json, TextValuesAndKeysComeBackExactly)
{
    const QChar bom(0xFEFF);
    const QList<QString> texts{QString(bom) + QStringLiteral("Call Ana"), QString(2, bom), QString(bom),
                               QStringLiteral("Call") + bom, QStringLiteral("日本語 ✓"), QString()};
    for (const QString &text : texts) {
        EXPECT_EQ(jsonToQString(toJson(text)), text);
        // Through the stored text of a record, and as a key.
        const Json object{{text.toStdString(), toJson(text)}};
        const Json read = parseJson(dumpJson(object));
        EXPECT_EQ(jsonToQString(read.begin().value()), text);
        EXPECT_EQ(utf8Text(read.begin().key()), text);
    }
}
