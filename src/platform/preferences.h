#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

// The one key-value store of an installation, shared by every context (the application and the
// background entry points). Values are typed on read: a value of another kind reads as absent.
// Secrets never go into it.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<QString> getString(const QString &key) const;
    virtual std::optional<qint64> getInt(const QString &key) const;
    virtual std::optional<double> getDouble(const QString &key) const;
    virtual std::optional<bool> getBool(const QString &key) const;
    virtual std::optional<QStringList> getStringList(const QString &key) const;

    virtual void setString(const QString &key, const QString &value);
    virtual void setInt(const QString &key, qint64 value);
    virtual void setDouble(const QString &key, double value);
    virtual void setBool(const QString &key, bool value);
    virtual void setStringList(const QString &key, const QStringList &value);

    virtual bool contains(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
    virtual QStringList keys() const = 0;
    // Re-reads the store from its file, so that a background context sees the latest writes.
    virtual void reload() = 0;
    // Runs `writes`, whose writes reach the file together once it ends (also when it throws): a store on disk
    // otherwise writes its whole file again for each value. Reads inside see the values written. Nests.
    virtual void writeTogether(const std::function<void()> &writes) { writes(); }

protected:
    // A stored value as its kind tag and payload; absent when missing.
    struct Value
    {
        enum class Kind { String, Int, Double, Bool, StringList } kind;
        QVariant payload;
    };
    virtual std::optional<Value> readValue(const QString &key) const = 0;
    virtual void writeValue(const QString &key, const Value &value) = 0;
};

// The store in memory, for tests.
class MemoryPreferences final : public PreferencesStore
{
public:
    bool contains(const QString &key) const override { return m_values.contains(key); }
    void remove(const QString &key) override { m_values.remove(key); }
    QStringList keys() const override { return m_values.keys(); }
    void reload() override {}

protected:
    std::optional<Value> readValue(const QString &key) const override;
    void writeValue(const QString &key, const Value &value) override;

private:
    QMap<QString, Value> m_values;
};

// The store on disk: an INI file (QSettings) in the standard configuration folder, or at a given
// path. Each value keeps its kind, so that an integer never reads back as text. The file is owner-only
// (0600), and so is the standard folder (0700).
class IniPreferences final : public PreferencesStore
{
public:
    // The installation's store: "<config folder>/Zelmarik/preferences.ini".
    static std::unique_ptr<IniPreferences> openDefault();
    // The file openDefault opens (its private folder made first).
    static QString defaultPath();
    explicit IniPreferences(const QString &filePath);

    QString filePath() const { return m_settings->fileName(); }
    bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    QStringList keys() const override;
    void reload() override;
    void writeTogether(const std::function<void()> &writes) override;

protected:
    std::optional<Value> readValue(const QString &key) const override;
    void writeValue(const QString &key, const Value &value) override;

private:
    // Writes the file now, or at the end of the outermost writeTogether.
    void written();

    std::unique_ptr<QSettings> m_settings;
    int m_together = 0;
    bool m_pending = false;
};

} // namespace zmk
