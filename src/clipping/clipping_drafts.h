#pragma once

// The edit states of the two clipping editors: `ClippingDraftNotifier` (one stored clipping) and
// `ClippingCatgDraftNotifier` (one clipping category). Each is the draft holder of its record (the value the editor
// started from and the draft being changed, listeners told only when the draft becomes a different value) and
// answers the common editor frame (`EntityEditState`). The setters are the ones the editors' fields use: each turns
// the field's text into the draft's value by the field's rule and replaces the draft with a copy in which that one
// field differs. Neither editor offers "Copy"; the copy steps exist for the copy rule of each record.

#include "clipping/clipping.h"
#include "model/entity_edit_state.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zmk {

class ClippingDraftNotifier : public EntityEditDraft<Clipping>
{
public:
    using EntityEditDraft<Clipping>::EntityEditDraft;

    // The content field: its text as typed (the save trims it).
    void setContent(const QString &text);
    // The number field: a whole number of at least 1; 1 for a text that does not read as one.
    void setNumberText(const QString &text);
    // The used field: a whole number of at least 0; 0 for a text that does not read as one.
    void setUsedText(const QString &text);
    // The category chooser; none is no category.
    void setCategory(const std::optional<Uuid> &category);

    // The clipping to store: the draft with its content trimmed. When the link of the trimmed content is no longer
    // the one the title was fetched for (two missing links count as equal), the processed status goes back to
    // unprocessed and the title info is emptied, so that the title fetch looks at the clipping again.
    Clipping buildClipping() const;
    // The trimmed content, as the delete question quotes it.
    QString trimmedContent() const { return draft().content.trimmed(); }

    QStringList validationProblems() const override;
    bool canCopy() const override { return false; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::clipping; }
    std::optional<Uuid> uuid() const override { return draft().uuid; }
    bool isDeleted() const override { return draft().deleted; }
    bool isInConflict() const override { return draft().sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return false; }
};

class ClippingCatgDraftNotifier : public EntityEditDraft<ClippingCatg>
{
public:
    using EntityEditDraft<ClippingCatg>::EntityEditDraft;

    // The name field: its text trimmed (an empty name is stored as it is).
    void setName(const QString &text);
    // The seq field: a whole number; 0 for a text that does not read as one.
    void setSeqText(const QString &text);
    // The rules field: one rule per line, each trimmed, empty lines left out, in text order.
    void setRulesText(const QString &text);
    void setDedup(bool dedup);
    void setShouldProcess(bool shouldProcess);

    // The rules field's text for rules: one per line.
    static QString rulesText(const QStringList &rules) { return rules.join(QLatin1Char('\n')); }

    QStringList validationProblems() const override { return {}; }
    // A copy is unsaved until its Save adds it, edited or not.
    bool hasChanges() const override { return isCopy() || EntityEditDraft::hasChanges(); }
    // A stored category offers "Copy" (its editor on a copy); a copy does not.
    bool canCopy() const override { return !isCopy() && draft().uuid.has_value(); }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::category; }
    std::optional<Uuid> uuid() const override { return draft().uuid; }
    bool isDeleted() const override { return draft().deleted; }
    // The category editor never offers the conflict page.
    bool isInConflict() const override { return false; }
    bool hasParent() const override { return false; }
};

// The copies, made from the value the source's editor started from: a clipping copy has no uuid and is not deleted
// (everything else kept); a category copy has no uuid.
ClippingDraftNotifier copyClippingDraft(const ClippingDraftNotifier &source);
ClippingCatgDraftNotifier copyClippingCatgDraft(const ClippingCatgDraftNotifier &source);

} // namespace zmk
