#pragma once

// The actions of the clipping pages, each over the screen port of the page that runs it: copying a category to the
// clipboard, clearing it (after asking), opening the category editor (a deleted category closes its page too), the
// category editor's save, delete and copy, and the batch import that the New Clipping dialog leads to. They check
// after every question that the page is still shown and change nothing for a page that is gone.

#include "clipping/clipping.h"
#include "database/app_database.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

namespace zmk {

// The page that loads a clipping category and shows its editor; given "category" (Uuid::toUrlText), it closes with
// false once the category was deleted. Given "copy" as well, it edits a copy of the category, which its Save adds as
// a new category (the page then closes with true).
inline const QString clippingCatgEditorPage = QStringLiteral("qrc:/Zelmarik/Clipping/ClippingCatgEditorPage.qml");
// The clipping editor, given "clipping" (Uuid::toUrlText); it closes with false once the clipping was moved to the
// trash.
inline const QString clippingEditPage = QStringLiteral("qrc:/Zelmarik/Clipping/ClippingEditPage.qml");

// "Export to Clipboard": the category's clipboard text (clippingsClipboardText) onto the port's clipboard and
// "Copied to clipboard"; nothing at all when there is no line.
QCoro::Task<> copyClippingsToClipboard(QPointer<ScreenPort> port, db::AppDatabase &database,
                                       std::optional<Uuid> category);

// "Clear": when the category holds live clippings and the page is shown, asks "Move all clippings in "name" to
// deleted? You can still restore them." (the name "Uncategorized" when none is given) and, on "Confirm", moves
// them all to the trash. Asks nothing for an empty category.
QCoro::Task<> confirmClearClippings(QPointer<ScreenPort> port, db::AppDatabase &database,
                                    std::optional<Uuid> category, std::optional<QString> name);

// "Edit Category": opens the category editor for `category` and waits for it; when it answers false (the category
// was deleted) and the page is still shown, the page closes too.
QCoro::Task<> showClippingCatgDialog(QPointer<ScreenPort> port, Uuid category);

// The category editor's callbacks: save stores the draft (saveClippingCatg: a copy without uuid is added at the
// end); delete deletes a stored category (its clippings become uncategorised) and does nothing for an unsaved one.
// Its copy opens the editor on a copy of the category (ClippingCatgEditModel).
void saveEditedClippingCatg(db::AppDatabase &database, const ClippingCatg &draft);
void deleteEditedClippingCatg(db::AppDatabase &database, const ClippingCatg &draft);

// "Batch import" of the New Clipping dialog, on the port of the page that opened the dialog: the multi-line page
// ("Batch import", "One clipping per line", "Import") over importClippingsText for the category and sync choice;
// "Nothing to import." keeps it open. When clippings were added and the page is still shown: "Added N clippings"
// and a title-fetch run. Answers the number added.
QCoro::Task<qint64> importClippingsFromPage(QPointer<ScreenPort> port, ProviderContainer &scope,
                                            std::optional<Uuid> category, bool enableSync);

} // namespace zmk
