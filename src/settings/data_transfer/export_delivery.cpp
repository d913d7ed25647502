/*
 * Sends an export text to the clipboard or into the download folder, by its length, and tells the
 * user which. deliverExportText is the outer call: writeExportText picks the target,
 * saveExportFile does the file work, and the ExportResult handed back becomes the notice. The
 * inner functions signal trouble by throwing; deliverExportText turns a std::exception into an
 * error notice and an empty optional, so its callers test the return value.
 */
#include "settings/data_transfer/export_delivery.h"

#include "platform/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zmk {

namespace {

// Both slashes are refused on each platform, and so is the null character, at which a system path
// call would stop reading the name.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QString downloadsFolderPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        throw ExportFileError(QStringLiteral("No download folder"));
    // A folder made here is the user's alone; one that is there keeps its rights.
    if (!makeOwnerOnlyFolders(folder))
        throw ExportFileError(QStringLiteral("Cannot create the folder ") + folder);
    return QDir::cleanPath(folder);
}

QString saveExportFile(const QString &text, const QString &fileName)
{
    if (!isPlainFileName(fileName))
        throw ArgumentError(QStringLiteral("Not a file name: ") + fileName);
    // Comes after the name check, so a refused name does not create the folder.
    const QString path = downloadsFolderPath() + QLatin1Char('/') + fileName;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportFileError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
    // A copy of personal data: readable by its owner alone, as the database file is.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The write is checked against the encoded length, which can exceed text.size(): "é" is one
    // UTF-16 unit but two bytes.
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Read before cancelWriting, which sets an error text of its own.
        const QString why = file.errorString();
        file.cancelWriting();
        throw ExportFileError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + why);
    }
    return path;
}

ExportResult writeExportText(const QString &text, const QString &fileName, Clipboard &clipboard)
{
    // Counted in UTF-16 units: 102399 go to the clipboard, 102400 to a file.
    if (text.size() >= kExportClipboardLimit)
        return ExportResult::toFile(saveExportFile(text, fileName));
    clipboard.setText(text);
    return ExportResult::toClipboard();
}

QString exportResultText(const ExportResult &result)
{
    if (result.kind == ExportResult::Kind::clipboard)
        return QCoreApplication::translate("ExportDelivery", "Copied to clipboard");
    return QCoreApplication::translate("ExportDelivery", "Export saved to file") + QLatin1Char('\n') +
           QCoreApplication::translate("ExportDelivery", "File: %1").arg(QDir::toNativeSeparators(result.path));
}

void showExportResult(ScreenPort &port, const ExportResult &result)
{
    port.showMessage(exportResultText(result), ScreenPort::messageDuration);
}

QString exportFailureText(const std::exception &failure)
{
    // The pointer form of the cast gives null for a foreign exception, whose what() is then read
    // as UTF-8.
    const auto *known = dynamic_cast<const Error *>(&failure);
    const QString text = known ? known->message() : QString::fromUtf8(failure.what());
    return QCoreApplication::translate("ExportDelivery", "Error") + QStringLiteral(": ") + text;
}

std::optional<ExportResult> deliverExportText(ScreenPort &port, const QString &text, const QString &fileName)
{
    try {
        const ExportResult result = writeExportText(text, fileName, port.clipboard());
        showExportResult(port, result);
        return result;
    } catch (const std::exception &e) {
        port.showMessage(exportFailureText(e));
        return std::nullopt;
    }
}

} // namespace zmk
