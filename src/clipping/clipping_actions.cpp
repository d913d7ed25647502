/*
 * Turns form fields, pasted text and list drags into writes to the clipping store, and builds the
 * clipboard text from what the store holds. Wherever duplicates are tested before an insert, the
 * test and the insert share one transaction, so no other write can slip between them. Batch text
 * goes from `importClippingsText` to `importClippingLines`, which cuts it into lines and filters
 * them with `dedupeClippingLines` before storing. `saveNewClipping` starts the title fetch itself,
 * while the import functions leave that to their caller.
 */
#include "clipping/clipping_actions.h"

#include "clipping/clipping_drafts.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "model/seq.h"
#include "platform/errors.h"
#include "state/providers.h"

#include <QCoreApplication>

namespace zmk {

qint64 clippingNumberOf(const QString &text)
{
    // Only a text of digits above the limit throws. "abc", "-3" and "0" raise no problem here and
    // end as 1 through the test after the parse.
    if (const QString problem = clippingNumberProblem(text); !problem.isEmpty())
        throw ArgumentError(problem);
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok && number >= 1 ? number : 1;
}

std::optional<Uuid> storeNewClipping(db::AppDatabase &database, const NewClippingForm &form)
{
    // Trimmed ahead of the duplicate test as well as the insert, so " a" is looked up in the same
    // form in which "a" is stored.
    const QString content = form.content.trimmed();
    const qint64 number = clippingNumberOf(form.number);
    return database.transaction([&]() -> std::optional<Uuid> {
        ClippingRepository &clippings = ClippingRepository::of(database);
        if (isCatgDedup(ClippingCatgRepository::of(database), form.category) &&
            clippings.hasClippingWithContent(content, form.category))
            return std::nullopt;
        return clippings.insertAtEnd(
            Clipping::create(form.category, content, number, form.enableSync));
    });
}

std::optional<Uuid> saveNewClipping(ProviderContainer &scope, const NewClippingForm &form)
{
    const std::optional<Uuid> saved = storeNewClipping(*scope.read(appDatabaseProvider), form);
    // The transaction has returned by now, so the run can find the new row. A duplicate added no
    // row and needs no run.
    if (saved)
        startClippingTitleFetch(scope);
    return saved;
}

QString clippingsClipboardText(const ClippingRepository &clippings, const std::optional<Uuid> &category)
{
    QStringList lines;
    for (const Clipping &clipping : clippings.listClippings(category)) {
        // Copies are counted from 1, so output resumes after the used ones: with `used` 2 and
        // `number` 5 the lines end in 3/5, 4/5 and 5/5. When `used` has reached `number`, `first`
        // lies above `last` and the loop writes nothing.
        const qint64 first = clipping.used > 0 ? clipping.used + 1 : 1;
        if (clipping.number > 1) {
            // A number stored elsewhere (another device, an older version) may lie above what the fields take:
            // at most kMaxClippingNumber lines are written for it.
            const qint64 last = first <= clipping.number - kMaxClippingNumber ? first + kMaxClippingNumber - 1
                                                                              : clipping.number;
            for (qint64 k = first; k <= last; ++k)
                lines << clipping.content + QLatin1Char(' ') + QString::number(k) + QLatin1Char('/') +
                             QString::number(clipping.number);
        } else if (first == 1) {
            // A single copy is written only while unused: `used` 1 makes `first` 2, and the
            // clipping is left out.
            lines << clipping.content;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList dedupeClippingLines(db::AppDatabase &database, const QStringList &lines, const std::optional<Uuid> &category)
{
    if (!isCatgDedup(ClippingCatgRepository::of(database), category))
        return lines;
    // `seen` starts with the stored contents and grows with each line kept, so one lookup covers
    // both kinds of duplicate. With "b" stored, the lines a, b, a, c give a, c. The comparison is
    // exact, so callers should pass lines already trimmed.
    QSet<QString> seen = ClippingRepository::of(database).contentsOfCategory(category);
    QStringList kept;
    for (const QString &line : lines) {
        if (seen.contains(line))
            continue;
        seen.insert(line);
        kept << line;
    }
    return kept;
}

qint64 importClippingLines(db::AppDatabase &database, const QString &text, const std::optional<Uuid> &category,
                           bool enableSync)
{
    QStringList lines;
    for (const QString &piece : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        const QString line = piece.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    // One transaction, so that what the test saw is what gets stored.
    return database.transaction([&]() -> qint64 {
        const QStringList kept = dedupeClippingLines(database, lines, category);
        if (kept.isEmpty())
            return 0;
        QList<Clipping> clippings;
        clippings.reserve(kept.size());
        for (const QString &line : kept)
            clippings << Clipping::create(category, line, 1, enableSync);
        return ClippingRepository::of(database).insertClippings(clippings).size();
    });
}

ClippingImport importClippingsText(db::AppDatabase &database, const QString &text, const std::optional<Uuid> &category,
                                   bool enableSync)
{
    const qint64 count = importClippingLines(database, text, category, enableSync);
    return {count, count < 1 ? QCoreApplication::translate("ClippingImport", "Nothing to import.")
                             : QStringLiteral("success")};
}

Uuid createClippingCatg(db::AppDatabase &database, const QString &name, bool dedup, bool shouldProcess,
                        bool enableSync)
{
    // No setter runs on this draft, so `name` is passed on exactly as given, without the trimming
    // that `setName` would do.
    const ClippingCatgDraftNotifier draft(ClippingCatg::create(name, dedup, shouldProcess, 0, enableSync));
    return saveClippingCatg(ClippingCatgRepository::of(database), draft.draft());
}

void reorderClipping(db::AppDatabase &database, const QList<Clipping> &shown, qsizetype from, qsizetype to,
                     const ClippingFilter &filter)
{
    // The range tests must stand before `shown[from]`, which may not be indexed out of range. An
    // empty list fails them at once.
    if (from < 0 || from >= shown.size() || to < 0 || to >= shown.size() || from == to || !shown[from].uuid)
        return;
    // The seqs include the moved clipping at its old place, which is why a move down needs `to +
    // 1`. In a list of three, dragging 0 to 2 asks for insert position 3, the end; dragging 2 to 0
    // asks for position 0.
    QList<qint64> seqs;
    seqs.reserve(shown.size());
    for (const Clipping &clipping : shown)
        seqs << clipping.seq;
    // Moving down, the clipping lands after the one now at `to`.
    const SeqPosition position = seqAtInsertPosition(seqs, from < to ? to + 1 : to);
    ClippingRepository &clippings = ClippingRepository::of(database);
    database.transaction([&] {
        // The new seq is stored first, so that a renumbering starts from the order after the move.
        clippings.setSeq(*shown[from].uuid, position.seq);
        if (position.renumber)
            clippings.renumber(filter.category, filter.includeDeleted);
    });
}

} // namespace zmk
