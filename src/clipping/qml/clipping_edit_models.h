#pragma once

// The view models of the two clipping editors, each an `EntityEditModel` of the common editor frame that loads its
// record by id once it is given one:
// - `ClippingEditModel` ("Edit Clipping"): the content, number and used fields, the category chooser, the link of
//   the content and its fetched title, the "More" rows; Save stores the built clipping (ClippingDraftNotifier::
//   buildClipping) and starts a title fetch; Delete, Restore and Del Forever ask first and act on the stored row.
// - `ClippingCatgEditModel` ("Edit Category"): the name, seq and rules fields and the two switches; Save and
//   "Delete Category" are the category editor's callbacks (clipping_page_actions.h).
// Both read their scope's database; neither offers "Copy".

#include "clipping/clipping_drafts.h"
#include "clipping/qml/clipping_catg_choices.h"
#include "database/app_database.h"
#include "platform/reactive/provider.h"
#include "ui/controls/details_rows.h"
#include "ui/controls/record_edit_model.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ClippingEditModel : public RecordEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The clipping to edit (Uuid::toUrlText).
    Q_PROPERTY(QString clippingId READ clippingId WRITE setClippingId NOTIFY loadedChanged)
    // The page's screen port (a ScreenPort): the questions of Delete, Restore and Del Forever, and closing.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The fields' starting texts, set once the clipping is loaded (the fields keep what is typed).
    Q_PROPERTY(QString initialContent READ initialContent NOTIFY loadedChanged)
    Q_PROPERTY(QString initialNumber READ initialNumber NOTIFY loadedChanged)
    Q_PROPERTY(QString initialUsed READ initialUsed NOTIFY loadedChanged)
    // The message under the number field ("At most 1000"), "" while its text is taken.
    Q_PROPERTY(QString numberError READ numberError NOTIFY editStateChanged)
    // The first web address of the draft's content; "" without one.
    Q_PROPERTY(QString link READ link NOTIFY editStateChanged)
    // The fetched page title of the draft; "" without one.
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY editStateChanged)
    // The trimmed content, as the questions quote it.
    Q_PROPERTY(QString trimmedContent READ trimmedContent NOTIFY editStateChanged)
    // The chooser: the live categories' names ("Uncategorized" goes before them), the chosen entry (0 for no
    // category, -1 for one not listed), the loading state and its failure.
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoriesChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoriesChanged)
    Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY categoriesChanged)
    Q_PROPERTY(QString categoriesError READ categoriesError NOTIFY categoriesChanged)
    // The "More" rows: the times and the sync facts.
    Q_PROPERTY(zmk::DetailRowsModel *details READ details CONSTANT)

public:
    explicit ClippingEditModel(QObject *parent = nullptr);
    ~ClippingEditModel() override;

    QString clippingId() const { return recordId(); }
    void setClippingId(const QString &id) { setRecordId(id); }
    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString initialContent() const { return draftNotifier().initial().content; }
    QString initialNumber() const { return QString::number(draftNotifier().initial().number); }
    QString initialUsed() const { return QString::number(draftNotifier().initial().used); }
    QString link() const;
    QString numberError() const { return draftNotifier().numberProblem(); }
    QString pageTitle() const { return draftNotifier().draft().info.title.value_or(QString()); }
    QString trimmedContent() const { return draftNotifier().trimmedContent(); }
    QStringList categoryNames() const { return m_choices.names(); }
    int categoryIndex() const { return m_choices.indexOf(draftNotifier().draft().categoryId); }
    bool categoriesLoading() const { return m_choices.loading(); }
    QString categoriesError() const { return m_choices.error(); }
    DetailRowsModel *details() { return &m_details; }

    const ClippingDraftNotifier &draftNotifier() const;
    ClippingDraftNotifier &draftNotifier();

    // The fields.
    Q_INVOKABLE void setContent(const QString &text) { draftNotifier().setContent(text); }
    Q_INVOKABLE void setNumberText(const QString &text) { draftNotifier().setNumberText(text); }
    Q_INVOKABLE void setUsedText(const QString &text) { draftNotifier().setUsedText(text); }
    // The chooser's entry (as categoryIndex).
    Q_INVOKABLE void pickCategory(int index);
    // Asks the platform to open the content's link.
    Q_INVOKABLE void openLink() const;
    // The bottom buttons: each asks first, acts on the stored row and closes the page (Delete with false).
    Q_INVOKABLE void confirmDelete() { runConfirmed(Action::trash); }
    Q_INVOKABLE void confirmRestore() { runConfirmed(Action::restore); }
    Q_INVOKABLE void confirmDeleteForever() { runConfirmed(Action::deleteForever); }

    bool canRestore() const override { return true; }
    bool canDeleteForever() const override { return true; }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

Q_SIGNALS:
    void portChanged();
    void categoriesChanged();

protected:
    void load() override;
    void attached(ProviderContainer &scope) override;

private:
    enum class Action { trash, restore, deleteForever };
    void showDetails();
    QCoro::Task<void> runConfirmed(Action action);
    db::AppDatabase *database() const;

    QPointer<ScreenPort> m_port;
    bool m_asking = false;
    ClippingCatgChoices m_choices;
    DetailRowsModel m_details;
};

class ClippingCatgEditModel : public RecordEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The category to edit (Uuid::toUrlText).
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY loadedChanged)
    // The editor shows a copy of that category (its Copy): saving adds the copy as a new category at the end.
    Q_PROPERTY(bool copy READ copy WRITE setCopy NOTIFY loadedChanged)
    // The fields' starting texts, set once the category is loaded.
    Q_PROPERTY(QString initialName READ initialName NOTIFY loadedChanged)
    Q_PROPERTY(QString initialSeq READ initialSeq NOTIFY loadedChanged)
    Q_PROPERTY(QString initialRules READ initialRules NOTIFY loadedChanged)
    // The draft's name (the delete question names it), its switches and its sync flag (shown, not changed here).
    Q_PROPERTY(QString name READ name NOTIFY editStateChanged)
    Q_PROPERTY(bool dedup READ dedup WRITE setDedup NOTIFY editStateChanged)
    Q_PROPERTY(bool shouldProcess READ shouldProcess WRITE setShouldProcess NOTIFY editStateChanged)
    Q_PROPERTY(bool enableSync READ enableSync NOTIFY editStateChanged)

public:
    explicit ClippingCatgEditModel(QObject *parent = nullptr);
    ~ClippingCatgEditModel() override;

    QString categoryId() const { return recordId(); }
    void setCategoryId(const QString &id) { setRecordId(id); }
    bool copy() const { return m_copy; }
    void setCopy(bool copy);
    QString initialName() const { return draftNotifier().initial().name; }
    QString initialSeq() const { return QString::number(draftNotifier().initial().seq); }
    QString initialRules() const { return ClippingCatgDraftNotifier::rulesText(draftNotifier().initial().rules); }
    QString name() const { return draftNotifier().draft().name; }
    bool dedup() const { return draftNotifier().draft().dedup; }
    void setDedup(bool dedup) { draftNotifier().setDedup(dedup); }
    bool shouldProcess() const { return draftNotifier().draft().shouldProcess; }
    void setShouldProcess(bool value) { draftNotifier().setShouldProcess(value); }
    bool enableSync() const { return draftNotifier().draft().sync.enableSync; }

    const ClippingCatgDraftNotifier &draftNotifier() const;
    ClippingCatgDraftNotifier &draftNotifier();

    Q_INVOKABLE void setName(const QString &text) { draftNotifier().setName(text); }
    Q_INVOKABLE void setSeqText(const QString &text) { draftNotifier().setSeqText(text); }
    Q_INVOKABLE void setRulesText(const QString &text) { draftNotifier().setRulesText(text); }

    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    // "Copy": the category's editor on a copy of it (clippingCatgEditorPage with "copy"); true once that was saved.
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;

protected:
    void load() override;

private:
    bool m_copy = false;
};

} // namespace zmk
