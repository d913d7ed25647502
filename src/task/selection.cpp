/*
 * Tests whether a list is fully selected and changes the selection by handing setState() a whole
 * new set instead of editing the current one.
 */
#include "task/selection.h"

namespace zmk {

bool isAllSelected(const QList<Uuid> &listed, const QSet<Uuid> &selection)
{
    if (listed.isEmpty())
        return false;
    for (const Uuid &id : listed)
        if (!selection.contains(id))
            return false;
    return true;
}

void SelectionNotifier::toggle(const Uuid &id)
{
    QSet<Uuid> next = state();
    // remove() returns false when the id wasn't there.
    if (!next.remove(id))
        next.insert(id);
    setState(std::move(next));
}

void SelectionNotifier::toggleAll(const QList<Uuid> &listed)
{
    if (isAllSelected(listed, state()))
        clear();
    else
        setState(QSet<Uuid>(listed.cbegin(), listed.cend()));
}

} // namespace zmk
