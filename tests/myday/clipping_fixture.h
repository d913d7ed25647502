#pragma once

// What the Qt Quick tests of the clipping dialogs arrange through QML ("ClippingFixture"): clipping categories and
// clippings in the shell's database, and what is stored.

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace zmk::testing {

class ClippingFixture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Removes every clipping and clipping category.
    Q_INVOKABLE void clear();
    // A stored category at the end of the list; returns its id (Uuid::toUrlText).
    Q_INVOKABLE QString addCategory(const QString &name, const QStringList &rules = {}, bool dedup = true);
    // A stored clipping of the category ("" for none); returns its id (Uuid::toUrlText).
    Q_INVOKABLE QString addClipping(const QString &content, const QString &category = {});
    // The same with more of its fields: "number", "used", "deleted", "title" and "url" (a fetched title, processed),
    // "from" (received by sync from that device), "conflict" (its sync status).
    Q_INVOKABLE QString addClippingWith(const QString &content, const QString &category, const QVariantMap &fields);
    // A stored clipping as { content, category (id or ""), number, used, seq, deleted, processed, title, syncStatus };
    // empty when there is none.
    Q_INVOKABLE QVariantMap clipping(const QString &id) const;
    // The live clippings of a category ("" for none) by seq, deleted ones too when asked: their contents.
    Q_INVOKABLE QStringList contentsOf(const QString &category, bool includeDeleted = false) const;
    // A stored category as { name, seq, rules, dedup, shouldProcess, enableSync, deleted }; empty when there is none.
    Q_INVOKABLE QVariantMap category(const QString &id) const;
    // The names of the live categories by seq.
    Q_INVOKABLE QStringList categoryNames() const;
    Q_INVOKABLE void deleteCategory(const QString &id);
    Q_INVOKABLE void moveToTrash(const QString &id);
    // The list filter's "include deleted".
    Q_INVOKABLE void setIncludeDeleted(bool include);
    // Addresses handed to the platform's URL opener are recorded instead of opened.
    Q_INVOKABLE void recordOpenedUrls();
    Q_INVOKABLE QStringList openedUrls() const { return m_opened; }
    // An id that no category has.
    Q_INVOKABLE QString unknownId() const;

    // The stored clippings by category and seq: "content" with "×N" when N > 1, "@name" of the category (nothing for
    // none), and " (processed)" or " (failed)" once the title fetch took it.
    Q_INVOKABLE QStringList stored() const;

public Q_SLOTS:
    void open(const QUrl &url) { m_opened << url.toString(); }

private:
    QStringList m_opened;
};

} // namespace zmk::testing
