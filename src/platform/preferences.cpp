/*
 * Implements the typed preference store: a typed getter reads a kind-tagged value through
 * readValue and a setter passes one to writeValue, so the memory and INI stores share all typed
 * access. On disk a key becomes one percent-encoded group in a QSettings INI file. Every change
 * there ends in written(), which syncs at once, or marks the change pending while writeTogether is
 * running so that one sync covers them all.
 */
#include "platform/preferences.h"

#include "platform/private_files.h"

#include <QDir>
#include <QStandardPaths>

namespace zmk {

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    const auto v = readValue(key);
    if (!v || v->kind != Value::Kind::String)
        return std::nullopt;
    return v->payload.toString();
}

// Kinds are not converted into one another: a key last written by setDouble(3.0) gives none here,
// not 3.
std::optional<qint64> PreferencesStore::getInt(const QString &key) const
{
    const auto v = readValue(key);
    if (!v || v->kind != Value::Kind::Int)
        return std::nullopt;
    return v->payload.toLongLong();
}

std::optional<double> PreferencesStore::getDouble(const QString &key) const
{
    const auto v = readValue(key);
    if (!v || v->kind != Value::Kind::Double)
        return std::nullopt;
    return v->payload.toDouble();
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    const auto v = readValue(key);
    if (!v || v->kind != Value::Kind::Bool)
        return std::nullopt;
    return v->payload.toBool();
}

std::optional<QStringList> PreferencesStore::getStringList(const QString &key) const
{
    const auto v = readValue(key);
    if (!v || v->kind != Value::Kind::StringList)
        return std::nullopt;
    return v->payload.toStringList();
}

void PreferencesStore::setString(const QString &key, const QString &value)
{
    writeValue(key, {Value::Kind::String, value});
}

void PreferencesStore::setInt(const QString &key, qint64 value)
{
    writeValue(key, {Value::Kind::Int, value});
}

void PreferencesStore::setDouble(const QString &key, double value)
{
    writeValue(key, {Value::Kind::Double, value});
}

void PreferencesStore::setBool(const QString &key, bool value)
{
    writeValue(key, {Value::Kind::Bool, value});
}

void PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    writeValue(key, {Value::Kind::StringList, value});
}

std::optional<PreferencesStore::Value> MemoryPreferences::readValue(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return it.value();
}

void MemoryPreferences::writeValue(const QString &key, const Value &value)
{
    m_values.insert(key, value);
}

// --- INI ---------------------------------------------------------------------
// Each key is stored as a group holding "kind" and "value", because INI text loses the kind of a value.

namespace {
const QString kKind = QStringLiteral("/kind");
const QString kValue = QStringLiteral("/value");

QString encodeKey(const QString &key)
{
    // Slashes and backslashes would make groups; percent-encode them (and the percent sign itself).
    QString out = key;
    // The percent sign goes first; done later, it would encode the signs the other two steps
    // insert, and "a/b" would end as "a%252Fb" instead of "a%2Fb".
    out.replace(QLatin1Char('%'), QStringLiteral("%25"));
    out.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    out.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return out;
}

QString decodeKey(const QString &key)
{
    QString out = key;
    // The percent sign comes last here: the key "%2F" is stored as "%252F", which must become
    // "%2F" again and not go on to "/".
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    out.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    out.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out;
}
} // namespace

QString IniPreferences::defaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Zelmarik");
    makePrivateFolder(dir);
    return dir + QStringLiteral("/preferences.ini");
}

std::unique_ptr<IniPreferences> IniPreferences::openDefault()
{
    return std::make_unique<IniPreferences>(defaultPath());
}

namespace {

// The file exists, owner-only, before QSettings first writes it: its writes replace the file with one that keeps
// the rights of the file it replaces.
QString privateFile(const QString &filePath)
{
    makePrivateFile(filePath);
    return filePath;
}

} // namespace

IniPreferences::IniPreferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(privateFile(filePath), QSettings::IniFormat))
{
}

bool IniPreferences::contains(const QString &key) const
{
    // Looks at the kind entry alone, so a key whose tag readValue does not know is present here
    // though the getters find none.
    return m_settings->contains(encodeKey(key) + kKind);
}

void IniPreferences::remove(const QString &key)
{
    // Removing the group takes both its entries, kind and value.
    m_settings->remove(encodeKey(key));
    written();
}

void IniPreferences::written()
{
    // Inside a batch QSettings already holds the change, so reads see it; the sync is left to the
    // outermost Together.
    if (m_together > 0) {
        m_pending = true;
        return;
    }
    m_settings->sync();
}

void IniPreferences::writeTogether(const std::function<void()> &writes)
{
    // A guard object, so that the depth drops and the pending sync runs even when `writes` throws.
    struct Together
    {
        IniPreferences &store;
        explicit Together(IniPreferences &s) : store(s) { ++store.m_together; }
        ~Together()
        {
            // With two nested calls the inner one takes the depth from 2 to 1 and does not sync;
            // the outer one reaches 0 and syncs once, if anything was written or removed.
            if (--store.m_together == 0 && store.m_pending) {
                store.m_pending = false;
                store.m_settings->sync();
            }
        }
    } together(*this);
    writes();
}

QStringList IniPreferences::keys() const
{
    QStringList out;
    for (const QString &g : m_settings->childGroups())
        out << decodeKey(g);
    return out;
}

void IniPreferences::reload()
{
    m_settings->sync();
}

std::optional<PreferencesStore::Value> IniPreferences::readValue(const QString &key) const
{
    const QString k = encodeKey(key);
    const QVariant kind = m_settings->value(k + kKind);
    if (!kind.isValid())
        return std::nullopt;
    const QVariant raw = m_settings->value(k + kValue);
    const QString tag = kind.toString();
    // INI text can bring the payload back as a string, so the tag chooses the conversion: "int"
    // with "42" gives the integer 42.
    if (tag == QLatin1String("string"))
        return Value{Value::Kind::String, raw.toString()};
    if (tag == QLatin1String("int"))
        return Value{Value::Kind::Int, raw.toLongLong()};
    if (tag == QLatin1String("double"))
        return Value{Value::Kind::Double, raw.toDouble()};
    if (tag == QLatin1String("bool"))
        return Value{Value::Kind::Bool, raw.toBool()};
    if (tag == QLatin1String("list"))
        return Value{Value::Kind::StringList, raw.toStringList()};
    return std::nullopt;
}

void IniPreferences::writeValue(const QString &key, const Value &value)
{
    // Indexed by Value::Kind, so the order must follow the enum's, and the texts must be those
    // readValue compares with: Int is 1 and gives "int".
    static const char *tags[] = {"string", "int", "double", "bool", "list"};
    const QString k = encodeKey(key);
    m_settings->setValue(k + kKind, QString::fromLatin1(tags[int(value.kind)]));
    m_settings->setValue(k + kValue, value.payload);
    written();
}

} // namespace zmk
