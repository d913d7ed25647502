#pragma once

// How every export hands its text to the user: below the clipboard limit on the clipboard as plain text, from it on
// as a file in the platform's download folder (written whole or not at all), and the notice that says which of the
// two happened. The full data export and the plan pack export share it; both reach the clipboard and the message
// area through their page's screen port.

#include "platform/clipboard.h"
#include "platform/errors.h"
#include "platform/screen_port.h"

#include <QString>
#include <optional>

namespace zmk {

// A text of this many UTF-16 units or more goes to a file instead of the clipboard.
inline constexpr qsizetype kExportClipboardLimit = 102400;

// Where an export text went: the clipboard, or a file with its full path.
struct ExportResult
{
    enum class Kind { clipboard, file };
    Kind kind = Kind::clipboard;
    // The written file's full path; empty for the clipboard.
    QString path;

    static ExportResult toClipboard() { return {}; }
    static ExportResult toFile(QString path) { return {Kind::file, std::move(path)}; }
    bool operator==(const ExportResult &) const = default;
};

// A file that could not be written or a folder that could not be made; the message names the path and why.
class ExportFileError : public Error
{
public:
    using Error::Error;
};

// The platform's standard download folder (QStandardPaths' download location: $HOME/Downloads or the user's own
// choice of that folder), made with its missing parents when it does not exist. ExportFileError when there is none
// or it cannot be made.
QString downloadsFolderPath();

// Writes the text as UTF-8 to `fileName` in the download folder, replacing a file of that name, and answers the full
// path. The file is written aside and moved into place at the end, so a failed write leaves no partial file and an
// earlier file of that name stands (ExportFileError). Only its owner may read it: it holds personal data. `fileName` is a plain name: one with a folder part, "." or
// ".." is refused, so that a name made from user data cannot write elsewhere.
QString saveExportFile(const QString &text, const QString &fileName);

// The text on the clipboard when it is shorter than kExportClipboardLimit, else saved by saveExportFile.
ExportResult writeExportText(const QString &text, const QString &fileName, Clipboard &clipboard);

// The notice of a result in the current UI language: "Copied to clipboard", or the two lines "Export saved to
// file" and "File: " with the path.
QString exportResultText(const ExportResult &result);

// Shows exportResultText for 4 seconds in the port's message area.
void showExportResult(ScreenPort &port, const ExportResult &result);

// The failure notice of an export: "Error: " and the failure's text, in the current UI language.
QString exportFailureText(const std::exception &failure);

// An export's whole delivery on its page's port: writeExportText onto the port's clipboard or into a file, then
// showExportResult; a failure to write is shown as exportFailureText instead. The result, none after a failure.
std::optional<ExportResult> deliverExportText(ScreenPort &port, const QString &text, const QString &fileName);

} // namespace zmk
