/*
 * Runs the clipping pages' actions as coroutines that ask through a `ScreenPort` and then act on
 * the store. The port sits in a `QPointer`, which turns null when the page is destroyed, so it is
 * tested again after each `co_await` before it is used. Ids and names are taken by value because a
 * caller's variables may be gone once a coroutine resumes; the database and the scope are
 * references and must outlive the flow.
 */
#include "clipping/clipping_page_actions.h"

#include "clipping/clipping_actions.h"
#include "clipping/clipping_providers.h"
#include "clipping/clipping_store.h"
#include "state/providers.h"

#include <QCoreApplication>

// The actions' texts, under "ClippingPageActions" in the translations.
struct ClippingPageActions
{
    Q_DECLARE_TR_FUNCTIONS(ClippingPageActions)
};

namespace zmk {

QCoro::Task<> copyClippingsToClipboard(QPointer<ScreenPort> port, db::AppDatabase &database,
                                       std::optional<Uuid> category)
{
    const QString lines = clippingsClipboardText(ClippingRepository::of(database), category);
    // Leaving on an empty text keeps what the clipboard already holds.
    if (lines.isEmpty() || !port || !port->isShown())
        co_return;
    port->clipboard().setText(lines);
    port->showMessage(ClippingPageActions::tr("Copied to clipboard"));
}

QCoro::Task<> confirmClearClippings(QPointer<ScreenPort> port, db::AppDatabase &database,
                                    std::optional<Uuid> category, std::optional<QString> name)
{
    if (ClippingRepository::of(database).listClippings(category).isEmpty() || !port || !port->isShown())
        co_return;
    const QString shown = name.value_or(ClippingPageActions::tr("Uncategorized"));
    const QString message =
        ClippingPageActions::tr("Move all clippings in \"%1\" to deleted? You can still restore them.").arg(shown);
    ConfirmQuestion question{ClippingPageActions::tr("Clear"), message, ClippingPageActions::tr("Confirm"), true};
    const std::optional<bool> answer = co_await port->confirm(std::move(question));
    // `answer` may hold no value, and comparing with `true` stops for that as well as for a plain
    // no.
    if (answer != true || !port || !port->isShown())
        co_return;
    // The category is passed rather than the list read before the question, so the move is not
    // tied to what was listed then.
    ClippingRepository::of(database).trashByFilter(category);
}

QCoro::Task<> showClippingCatgDialog(QPointer<ScreenPort> port, Uuid category)
{
    if (!port)
        co_return;
    QString page = clippingCatgEditorPage;
    QVariantMap properties{{QStringLiteral("category"), category.toUrlText()}};
    // An invalid `QVariant` also reads as false through `toBool()`, so the type is tested as well
    // before this page is closed.
    const QVariant result = co_await port->openPage(std::move(page), std::move(properties));
    // Only an answer of exactly false means the category is gone.
    if (port && port->isShown() && result.typeId() == QMetaType::Bool && !result.toBool())
        port->close();
}

void saveEditedClippingCatg(db::AppDatabase &database, const ClippingCatg &draft)
{
    saveClippingCatg(ClippingCatgRepository::of(database), draft);
}

void deleteEditedClippingCatg(db::AppDatabase &database, const ClippingCatg &draft)
{
    if (draft.uuid)
        ClippingCatgRepository::of(database).deleteCatg(*draft.uuid);
}

QCoro::Task<qint64> importClippingsFromPage(QPointer<ScreenPort> port, ProviderContainer &scope,
                                            std::optional<Uuid> category, bool enableSync)
{
    if (!port)
        co_return 0;
    db::AppDatabase *database = scope.read(appDatabaseProvider);
    // Shared with the page's submit step, which may still hold it after this flow ended.
    auto added = std::make_shared<qint64>(0);
    TextImportQuestion question;
    question.title = ClippingPageActions::tr("Batch import");
    question.hint = ClippingPageActions::tr("One clipping per line");
    question.confirmLabel = ClippingPageActions::tr("Import");
    question.submit = [database, category, enableSync, added](QString lines) -> QCoro::Task<QString> {
        // Each submit adds its own count: a text with nothing to import adds 0, and a later one in
        // the same page still counts in full.
        const ClippingImport imported = importClippingsText(*database, lines, category, enableSync);
        *added += imported.count;
        co_return imported.answer;
    };
    const bool took = co_await port->importText(std::move(question));
    // With nothing stored there is neither a title to fetch nor a number to report.
    if (!took || *added < 1)
        co_return 0;
    // The clippings are stored; only the report needs the page.
    startClippingTitleFetch(scope);
    if (port && port->isShown())
        port->showMessage(ClippingPageActions::tr("Added %1 clippings").arg(*added));
    co_return *added;
}

} // namespace zmk
