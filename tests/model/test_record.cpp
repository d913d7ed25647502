/*
 * Checks what ZMK_RECORD and ZMK_ENUM provide, using two sample records and a small enumeration:
 * equality, hash, text form, copying with changes, and the mapping between names and values. Outer
 * holds Inner in an optional list, so printing is also tried through nested records.
 */
#include "model/record.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zmk;

namespace kit_test {

ZMK_ENUM(Colour, red, green, blue)

struct Inner
{
    QString name;
    double weight = 0;
    ZMK_RECORD(Inner, name, weight)
};

struct Outer
{
    Uuid id;
    std::optional<QString> note;
    QList<QString> tags;
    std::optional<QList<Inner>> items;
    Json data;
    Colour colour = Colour::red;
    std::optional<Secret> auth;
    std::optional<DateTime> at;
    ZMK_RECORD(Outer, id, note, tags, items, data, colour, auth, at)
};

} // namespace kit_test

using namespace kit_test;

TEST(RecordKit, EqualityAndHashFollowFieldKinds)
{
    Outer a;
    a.tags = {QStringLiteral("x"), QStringLiteral("y")};
    a.data = parseJson(QStringLiteral(R"({"k":1,"m":{"p":true,"q":[1,2]}})"));
    Outer b = a;
    // The same content with the keys in another order and 1.0 for 1. JSON compares by value, so
    // the hash must not depend on key order or number type either.
    b.data = parseJson(QStringLiteral(R"({"m":{"q":[1,2],"p":true},"k":1.0})"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    Outer reordered = a.copyWith([](Outer &r) { r.tags = {QStringLiteral("y"), QStringLiteral("x")}; });
    EXPECT_NE(a, reordered);

    // An absent list differs from an empty one.
    Outer empty = a.copyWith([](Outer &r) { r.items = QList<Inner>{}; });
    EXPECT_NE(a, empty);

    // NaN has to equal its copy; otherwise the set below would keep n1 and n2 apart and its size
    // would be 3.
    Inner n1{QStringLiteral("n"), std::nan("")};
    Inner n2 = n1;
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(qHash(n1), qHash(n2));
    EXPECT_EQ((Inner{QStringLiteral("z"), 0.0}), (Inner{QStringLiteral("z"), -0.0}));
    EXPECT_EQ(qHash(Inner{QStringLiteral("z"), 0.0}), qHash(Inner{QStringLiteral("z"), -0.0}));

    QSet<Inner> set{n1, n2, Inner{QStringLiteral("other"), 1}};
    EXPECT_EQ(set.size(), 2);
}

TEST(RecordKit, TextFormRedactsSecrets)
{
    Outer a;
    a.note = QStringLiteral("hello");
    a.items = QList<Inner>{Inner{QStringLiteral("i"), 1.5}, Inner{QStringLiteral("j"), 2}};
    a.colour = Colour::blue;
    a.auth = Secret{QStringLiteral("token-123")};
    a.data = parseJson(QStringLiteral(R"({"k":[1,"two"]})"));
    const QString text = a.toString();
    // A real number keeps its decimal point, so 2 prints as 2.0. Texts inside the JSON value stand
    // without quotes, and the secret prints as three stars.
    EXPECT_EQ(text, QStringLiteral("Outer(id: 00000000-0000-0000-0000-000000000000, note: hello, tags: [], "
                                   "items: [Inner(name: i, weight: 1.5), Inner(name: j, weight: 2.0)], "
                                   "data: {k: [1, two]}, colour: Colour.blue, auth: ***, at: null)"));
    // Still guards the secret if the expected text above is changed.
    EXPECT_FALSE(text.contains(QStringLiteral("token-123")));
}

TEST(RecordKit, CopyWithKeepsOrClears)
{
    Outer a;
    a.note = QStringLiteral("keep");
    a.at = DateTime::fromEpochMillis(5);
    const Outer same = a.copyWith();
    EXPECT_EQ(same, a);
    // The function edits the copy: assigning absent clears an optional field, and the fields it
    // leaves alone carry over.
    const Outer cleared = a.copyWith([](Outer &r) { r.at = absent; });
    EXPECT_FALSE(cleared.at.has_value());
    EXPECT_EQ(cleared.note, a.note);
}

TEST(RecordKit, EnumerationNames)
{
    EXPECT_EQ(enumName(Colour::green), QStringLiteral("green"));
    EXPECT_EQ(enumFromName<Colour>(QStringLiteral("blue")), Colour::blue);
    EXPECT_EQ(enumValues<Colour>().size(), 3);
    // Names match by exact case. The try form answers an unknown name with no value, while the
    // plain form throws an error that lists the valid names.
    EXPECT_FALSE(tryEnumFromName<Colour>(QStringLiteral("Blue")).has_value());
    try {
        enumFromName<Colour>(QStringLiteral("purple"));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("`purple` is not one of the supported values: red, green, blue"));
    }
}
