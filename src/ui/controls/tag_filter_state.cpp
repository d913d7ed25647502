/*
 * Keeps an ordered set of tags; every change goes through `setTags`, which signals only when the
 * list really differs, so removing an unknown tag is silent.
 */
#include "tag_filter_state.h"

namespace zmk {

TagFilterState::TagFilterState(QObject *parent) : QObject(parent) {}

void TagFilterState::setTags(QStringList tags)
{
    if (tags == m_tags)
        return;
    m_tags = std::move(tags);
    Q_EMIT selectedTagsChanged();
}

void TagFilterState::setInitialTags(const QStringList &tags)
{
    // The first occurrence keeps its place: "b", "a", "b" becomes "b", "a".
    QStringList set;
    for (const QString &tag : tags)
        if (!set.contains(tag))
            set << tag;
    setTags(std::move(set));
}

bool TagFilterState::add(const QString &text)
{
    const QString tag = text.trimmed();
    if (tag.isEmpty())
        return false;
    // The comparison is case-sensitive, so "Work" and "work" are two tags.
    if (!m_tags.contains(tag))
        setTags(QStringList(m_tags) << tag);
    return true;
}

void TagFilterState::remove(const QString &tag)
{
    QStringList rest = m_tags;
    rest.removeAll(tag);
    setTags(std::move(rest));
}

void TagFilterState::clear()
{
    setTags({});
}

} // namespace zmk
