#pragma once

// The tag selector of the list filter panel (`TagFilterSection.qml`, the panel's collapsible "More"): the tags the
// user gathers to filter by, as an ordered set (no duplicates, kept in the order they were added). It starts with the
// filter's tags; a text typed or picked is added trimmed, a blank one is ignored, and the field is emptied either way
// it was taken. The panel reads `selectedTags` when it applies the filter and calls `clear` when it resets it.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class TagFilterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tags the section starts with (the filter's); setting them replaces the set.
    Q_PROPERTY(QStringList initialTags READ selectedTags WRITE setInitialTags NOTIFY selectedTagsChanged)
    // A copy of the set, in the order the tags were added.
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY selectedTagsChanged)

public:
    explicit TagFilterState(QObject *parent = nullptr);

    QStringList selectedTags() const { return m_tags; }
    void setInitialTags(const QStringList &tags);

    // Adds `text` trimmed; answers whether the field is to be emptied (a text that was not blank, also one the set
    // already held).
    Q_INVOKABLE bool add(const QString &text);
    Q_INVOKABLE void remove(const QString &tag);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void selectedTagsChanged();

private:
    void setTags(QStringList tags);

    QStringList m_tags;
};

} // namespace zmk
