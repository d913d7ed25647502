#pragma once

// What the Qt Quick tests of the clipping dialogs arrange through QML ("ClippingFixture"): clipping categories and
// clippings in the shell's database, and what is stored.

#include <QObject>
#include <QStringList>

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
    // A stored clipping of the category ("" for none).
    Q_INVOKABLE void addClipping(const QString &content, const QString &category = {});
    // The stored clippings by category and seq: "content" with "×N" when N > 1, "@name" of the category (nothing for
    // none), and " (processed)" or " (failed)" once the title fetch took it.
    Q_INVOKABLE QStringList stored() const;
};

} // namespace zmk::testing
