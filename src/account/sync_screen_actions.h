#pragma once

// The sync actions that the account screens' buttons run, on the page's screen port: removing another device of
// the account, taking this device out of sync, reading the device list again. Messages go to the port, for
// 4 seconds, only while its page is shown.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zmk {

class ProviderContainer;
class ScreenPort;

// The device list read again when connected; a failure shows nothing.
QCoro::Task<void> refreshDeviceList(ProviderContainer &scope);
// Asks "Delete" with the device's name and id; when confirmed and connected, the server is asked to forget it. A
// device the server no longer knows counts as removed; a refusal shows "Error: " and its text and keeps the row.
QCoro::Task<void> confirmRemoveDevice(ProviderContainer &scope, ScreenPort *port, QString clientId, QString name);
// Asks "Remove Device from Sync Service"; when confirmed, `setRemoving(true)`, then this device leaves sync (the
// server asked to forget it, the local registration and the sync tokens dropped, a fresh repository made) and
// "Local device removed"; "Not connected to sync server" when the repository is not there within 10 s, else
// "Error: " and the failure's text. `setRemoving(false)` comes before any message.
QCoro::Task<void> confirmRemoveThisDevice(ProviderContainer &scope, ScreenPort *port,
                                          std::function<void(bool)> setRemoving);

} // namespace zmk

namespace zmk {

// "Pause Sync" / "Resume Sync": nothing without a repository; paused or closed: resumed, then one sync; else
// paused. No message.
QCoro::Task<void> toggleSyncPause(ProviderContainer &scope);
// "Decrypt Data": the stored records decrypted with the key, its outcome told on the port in `language`.
QCoro::Task<void> decryptAllRecordsOnPort(ProviderContainer &scope, ScreenPort *port, QString language);
// What the Full Upload question answers: sync turned on for every item first, a new key made first (only offered
// without a key).
struct FullUploadOptions
{
    bool enableSyncForAll = false;
    bool generateKey = false;
};

// The QML file of the Full Upload question, opened through the port.
inline constexpr const char *fullUploadDialogPage = "qrc:/Zelmarik/Account/FullUploadDialog.qml";

// The Full Upload question; none when cancelled or dismissed.
QCoro::Task<std::optional<FullUploadOptions>> askFullUploadOptions(ScreenPort *port, bool hasKey);

// "Full Upload": "Sync server URL is empty" without a sync server; else the Full Upload question, then (once
// `setBusy(true)`) sync turned on for every item when asked, a new key when asked, and the upload.
QCoro::Task<void> startFullUpload(ProviderContainer &scope, ScreenPort *port, std::function<void(bool)> setBusy);
// "Full Download": "Sync server URL is empty" without a sync server; else the confirmation, then the download.
QCoro::Task<void> confirmFullDownload(ProviderContainer &scope, ScreenPort *port, std::function<void(bool)> setBusy);

} // namespace zmk
