#pragma once

// The view models of the plan pack editor and of its variable editor, each an `EntityEditModel` of the common
// editor frame.
//
// `PlanPackEditModel` loads the pack of `packId` from its scope's database (or, with `copy`, opens on the pack's
// copy, which saving adds as a new pack). Every change of the draft recomputes the rows the sections show (the
// variables, the plans rendered with default values, the public tags, the idempotency and the binding warning) once,
// from renderings the draft shares. Save stores the pack and re-installs it into its categories
// (savePlanPackEdits); Delete moves it to the trash; Restore and Del Forever act on the stored row; Copy opens an
// editor on the copy and answers true once that was saved.
//
// `PackVariableEditModel` edits one variable of a pack editor's draft (`packEditor`, `index`): its Save puts the
// variable back into the pack's draft, its Delete removes it; nothing is stored until the pack is saved.

#include "database/app_database.h"
#include "pack/pack_draft.h"
#include "platform/reactive/provider.h"
#include "ui/controls/details_rows.h"
#include "ui/controls/record_edit_model.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class PlanPackEditModel : public RecordEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The pack to edit (Uuid::toUrlText).
    Q_PROPERTY(QString packId READ packId WRITE setPackId NOTIFY loadedChanged)
    // Opens on the pack's copy instead of the pack.
    Q_PROPERTY(bool copy READ copy WRITE setCopy NOTIFY loadedChanged)
    // The pack has a uuid ("Edit Plan Pack"; without one "New Plan Pack").
    Q_PROPERTY(bool saved READ saved NOTIFY editStateChanged)
    Q_PROPERTY(QString name READ name NOTIFY editStateChanged)
    Q_PROPERTY(QString description READ description NOTIFY editStateChanged)
    // Raised when the "Metadata" fields must take the draft's texts anew.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // The templates cannot be bound to a plan category.
    Q_PROPERTY(bool bindingWarning READ bindingWarning NOTIFY rowsChanged)
    // { varName, name, type (index of the type), defaultText } per variable.
    Q_PROPERTY(QVariantList variableRows READ variableRows NOTIFY rowsChanged)
    // { title (empty when the plan shows none), parts (the subtitle's texts), features (non-idempotent ones),
    // rendered } per template.
    Q_PROPERTY(QVariantList planRows READ planRows NOTIFY rowsChanged)
    // The public tags' trimmed names.
    Q_PROPERTY(QStringList publicTagNames READ publicTagNames NOTIFY rowsChanged)
    // The "More" section.
    Q_PROPERTY(qint64 formatVersion READ formatVersion NOTIFY editStateChanged)
    Q_PROPERTY(QString packageVersion READ packageVersion NOTIFY editStateChanged)
    Q_PROPERTY(QString author READ author NOTIFY editStateChanged)
    Q_PROPERTY(bool idempotent READ idempotent NOTIFY rowsChanged)
    // The features named by the explanation; empty when there is nothing to name.
    Q_PROPERTY(QStringList features READ features NOTIFY rowsChanged)
    // The sync rows of the pack.
    Q_PROPERTY(zmk::DetailRowsModel *syncRows READ syncRows CONSTANT)

public:
    explicit PlanPackEditModel(QObject *parent = nullptr);
    ~PlanPackEditModel() override;

    QString packId() const { return recordId(); }
    void setPackId(const QString &id) { setRecordId(id); }
    bool copy() const { return m_copy; }
    void setCopy(bool copy);
    bool saved() const { return draftNotifier().uuid().has_value(); }
    QString name() const { return draftNotifier().draft().name; }
    QString description() const { return draftNotifier().draft().description; }
    int revision() const { return m_revision; }
    bool bindingWarning() const { return m_bindingWarning; }
    QVariantList variableRows() const { return m_variableRows; }
    QVariantList planRows() const { return m_planRows; }
    QStringList publicTagNames() const { return m_publicTagNames; }
    qint64 formatVersion() const { return draftNotifier().draft().formatVersion; }
    QString packageVersion() const { return draftNotifier().draft().packageVersion; }
    QString author() const { return draftNotifier().draft().author; }
    bool idempotent() const { return m_idempotent; }
    QStringList features() const { return m_features; }
    DetailRowsModel *syncRows() { return &m_syncRows; }

    const PlanPackDraftNotifier &draftNotifier() const;
    PlanPackDraftNotifier &draftNotifier();

    Q_INVOKABLE void setName(const QString &text) { draftNotifier().setName(text); }
    Q_INVOKABLE void setDescription(const QString &text) { draftNotifier().setDescription(text); }
    Q_INVOKABLE void bumpRevision();
    Q_INVOKABLE int addVariable() { return draftNotifier().addVariable(); }
    Q_INVOKABLE void moveVariable(int from, int to) { draftNotifier().moveVariable(from, to); }
    Q_INVOKABLE int addPlan() { return draftNotifier().addPlan(); }
    Q_INVOKABLE void movePlan(int from, int to) { draftNotifier().movePlan(from, to); }
    // The public tag at the index as { name, description }; empty for none.
    Q_INVOKABLE QVariantMap publicTagAt(int index) const;
    Q_INVOKABLE QStringList publicTagCandidates() const { return draftNotifier().publicTagCandidates(); }
    // Applies the public tag dialog's answer for the tag at `index` (-1 for a new one): undefined changes nothing,
    // "delete" removes the tag, { name, description } sets it when the trimmed name is not empty.
    Q_INVOKABLE void applyPublicTagAnswer(int index, const QVariant &answer);

    // The menu on the page's screen port: "import" opens the import page, "export" exports the draft; other values
    // do nothing.
    Q_INVOKABLE void menuSelected(const QString &value, QObject *port);
    // "Import Plan Pack": the text page whose answer is importPlanPackText's; a taken text rebuilds the fields.
    void openImport(ScreenPort &port);
    // The import page's answer for one text.
    QString importText(const QString &text);
    // "Export Plan Pack": the cleaned draft as compact JSON, onto the port's clipboard or, when large, into a file in
    // the download folder, then the notice; a failure shows "Error: " and its text.
    void exportPack(ScreenPort &port);

    bool canRestore() const override { return true; }
    bool canDeleteForever() const override { return true; }
    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;
    QCoro::Task<void> restoreRecord() override;
    QCoro::Task<void> deleteRecordForever() override;

Q_SIGNALS:
    void revisionChanged();
    void rowsChanged();

protected:
    void load() override;

private:
    void refreshRows();
    db::AppDatabase &database() const;

    bool m_copy = false;
    int m_revision = 0;
    bool m_bindingWarning = false;
    bool m_idempotent = true;
    QVariantList m_variableRows;
    QVariantList m_planRows;
    QStringList m_publicTagNames;
    QStringList m_features;
    DetailRowsModel m_syncRows;
};

class PackVariableEditModel : public EntityEditModel
{
    Q_OBJECT
    QML_ELEMENT
    // The pack editor whose variable is edited (a PlanPackEditModel) and the variable's index; the variable is
    // taken when both are set.
    Q_PROPERTY(QObject *packEditor READ packEditor WRITE setPackEditor NOTIFY loadedChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY loadedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The fields' starting texts.
    Q_PROPERTY(QString initialVarName READ initialVarName NOTIFY loadedChanged)
    Q_PROPERTY(QString initialName READ initialName NOTIFY loadedChanged)
    Q_PROPERTY(QString initialDescription READ initialDescription NOTIFY loadedChanged)
    Q_PROPERTY(QString initialDefault READ initialDefault NOTIFY loadedChanged)
    Q_PROPERTY(QString varName READ varName NOTIFY editStateChanged)
    // The type's index in string, integer, boolean, duration, time, date.
    Q_PROPERTY(int type READ type WRITE setType NOTIFY editStateChanged)
    Q_PROPERTY(bool required READ required WRITE setRequired NOTIFY editStateChanged)
    // The draft's default as stored: its JSON text ("42", "\"4.2\"", "true").
    Q_PROPERTY(QString defaultJson READ defaultJson NOTIFY editStateChanged)

public:
    explicit PackVariableEditModel(QObject *parent = nullptr);
    ~PackVariableEditModel() override;

    QObject *packEditor() const { return m_packEditor; }
    void setPackEditor(QObject *editor);
    int index() const { return m_index; }
    void setIndex(int index);
    bool loaded() const { return m_loaded; }
    QString initialVarName() const { return draftNotifier().initial().varName; }
    QString initialName() const { return draftNotifier().initial().name; }
    QString initialDescription() const { return draftNotifier().initial().description; }
    QString initialDefault() const { return draftNotifier().initial().defaultText(); }
    QString varName() const { return draftNotifier().draft().varName; }
    int type() const { return int(draftNotifier().draft().type); }
    void setType(int type);
    bool required() const { return draftNotifier().draft().required; }
    void setRequired(bool required) { draftNotifier().setRequired(required); }
    QString defaultJson() const;

    const PlanPackVariableDraftNotifier &draftNotifier() const;
    PlanPackVariableDraftNotifier &draftNotifier();

    Q_INVOKABLE void setVarName(const QString &text) { draftNotifier().setVarName(text); }
    Q_INVOKABLE void setName(const QString &text) { draftNotifier().setName(text); }
    Q_INVOKABLE void setDescription(const QString &text) { draftNotifier().setDescription(text); }
    Q_INVOKABLE void setDefaultText(const QString &text) { draftNotifier().setDefaultText(text); }

    QCoro::Task<void> saveRecord() override;
    QCoro::Task<void> deleteRecord() override;
    // "Copy": a copy of the variable right after it in the pack's draft (named apart); the editor then closes.
    QCoro::Task<bool> copyRecord(ScreenPort &port) override;

Q_SIGNALS:
    void loadedChanged();

private:
    void load();

    QPointer<PlanPackEditModel> m_packEditor;
    int m_index = -1;
    bool m_loaded = false;
};

} // namespace zmk
