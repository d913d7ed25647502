/*
 * Reads the draft's description into the values the section shows and passes edits back to the
 * draft. The getters ask the draft afresh on each call and fall back to an empty value when there
 * is none. Two actions leave the section through the screen port: editing the lines waits for a
 * text and then writes it to the draft, while opening the source only shows a page.
 */
#include "description_section_model.h"

#include "plan_controls_model.h"

#include <memory>

namespace zmk {

void DescriptionSectionModel::setPort(QObject *port)
{
    // An object that is no ScreenPort becomes null here, and the actions then do nothing.
    auto *next = qobject_cast<ScreenPort *>(port);
    if (next == m_port)
        return;
    m_port = next;
    Q_EMIT portChanged();
}

void DescriptionSectionModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString DescriptionSectionModel::shape() const
{
    // The source is asked first, so a description that has one is never shown as a list. Without a
    // draft the answer is "text", which also hides the "Current" row.
    const PlanModelDraftNotifier *holder = draft();
    if (holder && holder->hasDescSource())
        return QStringLiteral("source");
    if (holder && holder->descIsTextList())
        return QStringLiteral("list");
    return QStringLiteral("text");
}

QStringList DescriptionSectionModel::lines() const
{
    const PlanModelDraftNotifier *holder = draft();
    return holder && holder->descIsTextList() ? holder->descLines() : QStringList();
}

QString DescriptionSectionModel::itemCountText(qsizetype count)
{
    //: before the number of a description list's items
    return tr("Total ") + (count == 1 ? tr("1 item") : QString::number(count) + tr(" items"));
}

QString DescriptionSectionModel::countText() const
{
    return shape() == QLatin1String("list") ? itemCountText(lines().size()) : QString();
}

QString DescriptionSectionModel::plainText() const
{
    const PlanModelDraftNotifier *holder = draft();
    return holder ? holder->descOrErrorText() : QString();
}

QString DescriptionSectionModel::sourceTitle() const
{
    const PlanModelDraftNotifier *holder = draft();
    const std::optional<SourceRef> source = holder ? holder->descSource() : std::nullopt;
    if (!source)
        return {};
    // Only the clipping source has a translated title; another kind shows its stored name as it
    // is.
    return source->source == QLatin1String("clipping") ? tr("Clippings") : source->source;
}

QString DescriptionSectionModel::sourceName() const
{
    const PlanModelDraftNotifier *holder = draft();
    const std::optional<SourceRef> source = holder ? holder->descSource() : std::nullopt;
    return source ? source->name : QString();
}

QString DescriptionSectionModel::format() const
{
    const PlanModelDraftNotifier *holder = draft();
    return holder ? holder->descFormat().value_or(QString()) : QString();
}

QVariant DescriptionSectionModel::index() const
{
    return counterValue(model().index);
}

void DescriptionSectionModel::setDescText(const QString &text)
{
    if (PlanModelDraftNotifier *holder = draft())
        holder->setDescText(text);
}

void DescriptionSectionModel::setDescFormat(const QString &text)
{
    if (PlanModelDraftNotifier *holder = draft())
        holder->setDescFormat(text);
}

void DescriptionSectionModel::stepIndex(const QVariant &step)
{
    PlanModelDraftNotifier *holder = draft();
    if (!holder)
        return;
    // With index 4 a step of -1 gives 3, and with no index a step of 1 gives 0 + 1 = 1. When
    // counterStep() yields nothing the index is cleared.
    const std::optional<qint64> by = counterStep(step);
    holder->setIndex(by ? std::optional<qint64>(holder->draft().index.value_or(0) + *by) : std::nullopt);
}

void DescriptionSectionModel::editLines()
{
    runEditLines();
}

void DescriptionSectionModel::openSource()
{
    runOpenSource();
}

// Fills the text page with the current lines, waits for it to close, then writes the taken text to
// the draft.
QCoro::Task<void> DescriptionSectionModel::runEditLines()
{
    QPointer<DescriptionSectionModel> self(this);
    QPointer<ScreenPort> port = m_port;
    PlanModelDraftNotifier *holder = draft();
    // Checked again on the tap: the description may have changed shape since the button was drawn.
    if (!port || !port->isShown() || !holder || !holder->descIsTextList() || m_busy)
        co_return;
    // Nothing waits between the check of m_busy and this line, so a second tap cannot open a
    // second page.
    setBusy(true);
    // The page closes once a text was handed over; the trimmed text is what the list takes.
    auto taken = std::make_shared<QString>();
    TextImportQuestion question;
    question.title = tr("Import Multiple");
    question.hint = tr("One description per line...");
    question.confirmLabel = tr("Confirm");
    question.initialText = holder->descAsText();
    question.offerFromFile = false;
    // No text is refused. Only the ends are trimmed, so blank lines between two descriptions
    // remain in what the draft gets.
    question.submit = [taken](QString text) -> QCoro::Task<QString> {
        *taken = text.trimmed();
        co_return QStringLiteral("success");
    };
    const bool took = co_await port->importText(std::move(question));
    if (!self)
        co_return;
    self->setBusy(false);
    // Leaving the page by its back arrow changes nothing; nor does an answer once the section is gone.
    if (!took || !port || !port->isShown())
        co_return;
    // The draft is fetched again, since the one read before the wait may have been replaced or be
    // gone.
    if (PlanModelDraftNotifier *current = self->draft())
        current->setDescriptionLines(*taken);
}

// The source is copied out before the wait and no member is used after it, so this coroutine needs
// no guard for its own object.
QCoro::Task<void> DescriptionSectionModel::runOpenSource()
{
    const PlanModelDraftNotifier *holder = draft();
    const std::optional<SourceRef> source = holder ? holder->descSource() : std::nullopt;
    QPointer<ScreenPort> port = m_port;
    if (!source || !port || !port->isShown())
        co_return;
    QVariantMap parameters{{QStringLiteral("catId"), source->id.toUrlText()}};
    QString route = QStringLiteral("clippingsCategory");
    QVariant extra;
    co_await port->pushNamedForResult(std::move(route), std::move(parameters), std::move(extra));
}

} // namespace zmk
