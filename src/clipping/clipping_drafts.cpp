/*
 * Applies the field rules of the clipping and category editors. Each setter copies the current
 * draft, changes one member and hands the copy to `setDraft`, so a draft is replaced as a whole.
 * The number field can also refuse its text: the draft then keeps its last good number, and
 * `m_numberProblem` holds the message until `validationProblems` reports it. `buildClipping`
 * prepares the record to store without touching the draft.
 */
#include "clipping/clipping_drafts.h"

#include "clipping/title_fetcher.h"

#include <QCoreApplication>
#include <QRegularExpression>

// The drafts' messages, under "ClippingDrafts" in the translations.
struct ClippingDrafts
{
    Q_DECLARE_TR_FUNCTIONS(ClippingDrafts)
};

namespace zmk {

namespace {

// A whole number of the trimmed text, none when it does not read as one.
std::optional<qint64> wholeNumberOf(const QString &text)
{
    // `ok` is also false for a number too large for 64 bits, so twenty nines count as unreadable
    // and the setters fall back to their default.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// An empty result means no problem, which includes texts that are not a number at all; those are
// left to the caller's default.
QString clippingNumberProblem(const QString &text)
{
    // Digits only (the field takes no others), possibly too many for any integer: such a text names a count.
    static const QRegularExpression digits(QStringLiteral("^\\+?0*([0-9]+)$"));
    const QRegularExpressionMatch match = digits.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    // The sign and leading zeros are outside the group: "+0012" gives "12". The group needs one
    // digit, so "000" still gives "0".
    const QString significant = match.captured(1);
    // The length is tested first, so a text of any length is judged without overflow. More than
    // four significant digits count as too many, so this 4 has to be raised if
    // `kMaxClippingNumber` ever gets a fifth digit.
    if (significant.size() <= 4 && significant.toLongLong() <= kMaxClippingNumber)
        return {};
    return ClippingDrafts::tr("At most %1").arg(kMaxClippingNumber);
}

void ClippingDraftNotifier::setContent(const QString &text)
{
    Clipping next = draft();
    next.content = text;
    setDraft(std::move(next));
}

void ClippingDraftNotifier::setNumberText(const QString &text)
{
    QString problem = clippingNumberProblem(text);
    const bool problemChanged = problem != m_numberProblem;
    m_numberProblem = std::move(problem);
    bool changed = false;
    if (m_numberProblem.isEmpty()) {
        Clipping next = draft();
        next.number = std::max<qint64>(1, wholeNumberOf(text).value_or(1));
        changed = setDraft(std::move(next));
    }
    // `setDraft` tells the listeners only when the draft changes, but the message can change
    // alone. Going from "5" to a refused number and back to "5" leaves the draft at 5 both times,
    // and without this call the page would miss the message appearing and vanishing. When the
    // draft did change, a second notice would be superfluous.
    if (problemChanged && !changed)
        notifyListeners();
}

void ClippingDraftNotifier::setUsedText(const QString &text)
{
    Clipping next = draft();
    // There is no upper bound from `number`: a used count at or above it just leaves the clipping
    // out of the clipboard text.
    next.used = std::max<qint64>(0, wholeNumberOf(text).value_or(0));
    setDraft(std::move(next));
}

void ClippingDraftNotifier::setCategory(const std::optional<Uuid> &category)
{
    Clipping next = draft();
    next.categoryId = idOrNone(category);
    setDraft(std::move(next));
}

Clipping ClippingDraftNotifier::buildClipping() const
{
    Clipping out = draft();
    out.content = out.content.trimmed();
    // Editing the words around an unchanged link keeps the fetched title. Status and info are
    // reset together, so an old title never stays beside a new link.
    if (out.info.url != firstUrlOf(out.content)) {
        out.processedStatus = ProcessedStatus::unprocessed;
        out.info = ClippingTitleInfo();
    }
    return out;
}

QStringList ClippingDraftNotifier::validationProblems() const
{
    QStringList problems;
    // Tested trimmed because `buildClipping` trims: content of spaces alone would be stored empty.
    if (draft().content.trimmed().isEmpty())
        problems << ClippingDrafts::tr("Clipping content cannot be empty");
    // The panel lists the problems away from their fields: this one names its field.
    if (!m_numberProblem.isEmpty())
        problems << ClippingDrafts::tr("Number") + QStringLiteral(": ") + m_numberProblem;
    return problems;
}

std::unique_ptr<EntityEditState> ClippingDraftNotifier::copyModeState() const
{
    return std::make_unique<ClippingDraftNotifier>(copyClippingDraft(*this));
}

void ClippingCatgDraftNotifier::setName(const QString &text)
{
    ClippingCatg next = draft();
    // Since the draft holds the trimmed name, typing a space at its end gives an equal draft and
    // no notice.
    next.name = text.trimmed();
    setDraft(std::move(next));
}

void ClippingCatgDraftNotifier::setSeqText(const QString &text)
{
    ClippingCatg next = draft();
    // Unlike the number and used fields, this one has no lower bound, so a negative seq is kept.
    next.seq = wholeNumberOf(text).value_or(0);
    setDraft(std::move(next));
}

void ClippingCatgDraftNotifier::setRulesText(const QString &text)
{
    ClippingCatg next = draft();
    next.rules.clear();
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString rule = line.trimmed();
        if (!rule.isEmpty())
            next.rules << rule;
    }
    setDraft(std::move(next));
}

void ClippingCatgDraftNotifier::setDedup(bool dedup)
{
    ClippingCatg next = draft();
    next.dedup = dedup;
    setDraft(std::move(next));
}

void ClippingCatgDraftNotifier::setShouldProcess(bool shouldProcess)
{
    ClippingCatg next = draft();
    next.shouldProcess = shouldProcess;
    setDraft(std::move(next));
}

std::unique_ptr<EntityEditState> ClippingCatgDraftNotifier::copyModeState() const
{
    return std::make_unique<ClippingCatgDraftNotifier>(copyClippingCatgDraft(*this));
}

ClippingDraftNotifier copyClippingDraft(const ClippingDraftNotifier &source)
{
    // Taken from `initial()`, so edits not yet saved in the source do not reach the copy.
    Clipping copy = source.initial();
    copy.uuid.reset();
    copy.deleted = false;
    return ClippingDraftNotifier(std::move(copy), true);
}

ClippingCatgDraftNotifier copyClippingCatgDraft(const ClippingCatgDraftNotifier &source)
{
    ClippingCatg copy = source.initial();
    // Without a uuid the save adds a new category; with it, the save would address the source.
    copy.uuid.reset();
    return ClippingCatgDraftNotifier(std::move(copy), true);
}

} // namespace zmk
