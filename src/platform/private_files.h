#pragma once

// The files that hold the user's data (the database with its write-ahead log, the preferences) are the user's alone:
// owner-only files in an owner-only folder. Both steps only take rights away, never give any: a file the user made
// read-only stays read-only. Where the system has no POSIX modes, folders are only created and files left alone.

#include <QString>

namespace zmk {

// Creates the folder and the folders above it that are missing, each new one owner-only (0700) whatever the
// umask; folders that exist are left as they are. Returns whether the folder exists.
bool makeOwnerOnlyFolders(const QString &path);

// makeOwnerOnlyFolders, then takes every right of group and others off the folder itself (one of the program's
// own). Returns whether the folder exists.
bool makePrivateFolder(const QString &path);

// Creates the file empty when it is missing, owner-only (0600), and takes every right of group and others off an
// existing one. Does nothing for a path that is empty or names no file on disk (":memory:"), nor to a folder of
// that name.
void makePrivateFile(const QString &path);

// Takes every right of group and others off the file when it exists.
void keepPrivate(const QString &path);

} // namespace zmk
