#pragma once

// The page backgrounds' stored values and the picture files behind them.
//
// A stored background (`SettingsModel::backgroundImage`, `backgroundImageDark`) is one of three forms, told apart by
// its beginning: a built-in picture ("assets/images/…", packaged with the program), a web address ("http…", never
// stored by the settings page, which downloads the picture and stores its copy) or the path of a copy the page
// wrote into the application's cache folder.
//
// Copies are named "background_" + the time in whole milliseconds + "." + an extension, directly in the cache
// folder. The program owns them: a copy is deleted when its side moves to another value through the page. Deleting
// touches only such files, never another path a stored value may name. Everything is Qt Core.

#include <QByteArray>
#include <QString>
#include <optional>

namespace zmk {

inline const QString builtInImagePrefix = QStringLiteral("assets/images/");
// The pictures the first run gives the light and the dark theme (drawn by tools/make_backgrounds.py).
inline const QString builtInDayBackground = QStringLiteral("assets/images/zelmarik_day.png");
inline const QString builtInNightBackground = QStringLiteral("assets/images/zelmarik_night.png");

enum class BackgroundKind { none, builtIn, web, localCopy };

// The form of a stored value; an empty value is none.
BackgroundKind backgroundKindOf(const QString &value);

// The extension of a downloaded picture's copy: the text after the last "." of the last segment of the address's
// path ("sunset.PNG" gives "PNG"), else "jpg" (no point, a path ending in "/", no path).
QString backgroundExtensionOf(const QString &url);

// Where the copies lie: the application's cache folder unless a folder is given (tests).
class BackgroundFolder
{
public:
    explicit BackgroundFolder(QString path = {});

    // The folder's absolute path; empty when the platform names none.
    QString path() const;

    // Writes `bytes` as a new copy with the extension and returns its path; none when the folder cannot be made or
    // the file cannot be written. A name already taken (two copies in one millisecond) takes the next millisecond.
    std::optional<QString> saveBackgroundBytes(const QByteArray &bytes, const QString &extension) const;
    // A new copy of `bytes` in place of `old`: the new path, with `old` deleted only after the new file was
    // written; `old` unchanged, and nothing deleted, when writing failed.
    QString replaceBackgroundFile(const QString &old, const QByteArray &bytes, const QString &extension) const;
    // Deletes the copy a value names: true for an empty value and once the copy is gone (or was not there); false
    // when deleting failed and for a value that names no copy of this folder (a built-in picture, a web address,
    // any other path), which is never touched. Callers may ignore the result.
    bool deleteBackgroundFile(const QString &value) const;
    // Whether a value names a copy of this folder: a file "background_*" directly in it.
    bool isOwnCopy(const QString &value) const;

private:
    QString m_path;
};

} // namespace zmk
