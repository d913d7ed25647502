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

// The most copies a clipping may be given. Copying a category writes one line per copy, so the number stays at what
// a person would copy by hand.
inline constexpr qint64 kMaxClippingNumber = 1000;

// The message under a number field whose text names more copies than kMaxClippingNumber ("At most 1000", in the
// interface's language); empty for any other text (a text that is no whole number counts as 1).
QString clippingNumberProblem(const QString &text);

class ClippingDraftNotifier : public EntityEditDraft<Clipping>
{
public:
    using EntityEditDraft<Clipping>::EntityEditDraft;

    // The content field: its text as typed (the save trims it).
    void setContent(const QString &text);
    // The number field: a whole number of at least 1; 1 for a text that does not read as one. A number above
    // kMaxClippingNumber does not reach the draft: it is the field's problem (numberProblem) until the text is
    // changed to one the field takes.
    void setNumberText(const QString &text);
    // The number field's message; empty while its text is taken.
    const QString &numberProblem() const { return m_numberProblem; }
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

    // An empty content, and the number field's problem ("Number: At most 1000").
    QStringList validationProblems() const override;
    // A refused number counts as unsaved too, so that Save shows its problem instead of closing without it.
    bool hasChanges() const override { return !m_numberProblem.isEmpty() || EntityEditDraft::hasChanges(); }
    bool canCopy() const override { return false; }
    std::unique_ptr<EntityEditState> copyModeState() const override;
    EditorEntityKind kind() const override { return EditorEntityKind::clipping; }
    std::optional<Uuid> uuid() const override { return draft().uuid; }
    bool isDeleted() const override { return draft().deleted; }
    bool isInConflict() const override { return draft().sync.syncStatus == SyncStatus::conflict; }
    bool hasParent() const override { return false; }

private:
    QString m_numberProblem;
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
