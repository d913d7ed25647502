#pragma once

// What the clipping pages and the New Clipping dialog do with the store: saving a new clipping (its duplicate test
// and its insert in one transaction, so that a second tap finds the first one), the text a category puts on the
// clipboard, and the batch import of one clipping per line (de-duplicated against the category and within the
// text, tested and inserted in one transaction).

#include "clipping/clipping.h"
#include "database/app_database.h"
#include "platform/reactive/provider.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zmk {

class ClippingRepository;

// What the New Clipping dialog holds when "Add" is pressed.
struct NewClippingForm
{
    QString content;
    // The number field's text.
    QString number;
    std::optional<Uuid> category;
    bool enableSync = true;
};

// The number field as a number of copies: a whole number of at least 1; 1 for anything else. A number above
// kMaxClippingNumber is refused with the ArgumentError of its message (clippingNumberProblem).
qint64 clippingNumberOf(const QString &text);

// Stores the form's clipping at the end of its category, with its content trimmed, unless the category
// de-duplicates and already holds a live clipping of that content; test and insert run in one transaction. Returns
// the new uuid, none for a duplicate. A refused number (clippingNumberOf) stores nothing.
std::optional<Uuid> storeNewClipping(db::AppDatabase &database, const NewClippingForm &form);

// The dialog's save: storeNewClipping on the scope's database, then, when something was stored, a title-fetch
// run that nobody waits for. None for a duplicate.
std::optional<Uuid> saveNewClipping(ProviderContainer &scope, const NewClippingForm &form);

// The category's clipboard text: for each live clipping by seq, one line per copy not yet used ("content k/N" when
// it has N > 1 copies, the content alone for a single copy), at most kMaxClippingNumber lines per clipping, joined
// by "\n". Reading it changes nothing.
QString clippingsClipboardText(const ClippingRepository &clippings, const std::optional<Uuid> &category);

// The lines a batch import keeps: all of them when the category does not de-duplicate; otherwise those whose
// content no live clipping of the category has, each once.
QStringList dedupeClippingLines(db::AppDatabase &database, const QStringList &lines, const std::optional<Uuid> &category);

// The batch import: one new clipping per line of `text` (lines trimmed, empty ones dropped, de-duplicated by
// dedupeClippingLines), stored at the end of the category in text order, in one transaction. Returns how many were
// stored.
qint64 importClippingLines(db::AppDatabase &database, const QString &text, const std::optional<Uuid> &category,
                           bool enableSync);

// The import page's answer for a batch import.
struct ClippingImport
{
    qint64 count = 0;
    // "success", or "Nothing to import." in the interface's language when nothing was stored.
    QString answer;
};
ClippingImport importClippingsText(db::AppDatabase &database, const QString &text, const std::optional<Uuid> &category,
                                   bool enableSync);

// The new category of the "Add Category" sheet: the name (trimmed by the sheet), no rules, the three choices, stored
// after the live categories through the category editor's draft (saveClippingCatg). Returns its uuid.
Uuid createClippingCatg(db::AppDatabase &database, const QString &name, bool dedup, bool shouldProcess,
                        bool enableSync);

// What a category page's list shows: the category (none: the uncategorised clippings) and whether deleted
// clippings are listed.
struct ClippingFilter
{
    std::optional<Uuid> category;
    bool includeDeleted = false;
};

// A drag in a category page's list: the clipping at `from` of the shown list (as it was before the move) gets the
// number between its new neighbours at `to` (seqAtInsertPosition), and when no gap is left the whole list of the
// filter is renumbered, in one transaction. A clipping without uuid, an index out of range or from == to change
// nothing.
void reorderClipping(db::AppDatabase &database, const QList<Clipping> &shown, qsizetype from, qsizetype to,
                     const ClippingFilter &filter);

} // namespace zmk
