/*
 * Keeps off-screen cells in two stores: a multi-hash for cells with a reuse identifier and a short
 * queue for those without. put files a cell, take hands out one by identifier, and remove
 * withdraws a cell that is shown again without take. Both stores hold QPointers, which turn null
 * when a cell is destroyed elsewhere, so readers skip or drop dead entries.
 */
#include "TableCellPool.h"

#include "TableViewCell.h"

#include <algorithm>

namespace platform {

bool TableCellPool::put(TableViewCell* cell)
{
    if (!cell) return false;
    const QString identifier = cell->reuseIdentifier();
    if (identifier.isEmpty()) {
        if (std::find(m_spare.begin(), m_spare.end(), cell) != m_spare.end()) return false;
        m_spare.push_back(cell);
        // The newcomer is at the back, so the 65th entry pushes out the oldest; deleteLater leaves
        // the deletion to the event loop.
        while (m_spare.size() > MaxSpareCells) {
            if (TableViewCell* old = m_spare.front()) old->deleteLater();
            m_spare.pop_front();
        }
        return true;
    }
    // Entries with equal keys are adjacent in a QMultiHash, so the walk can end at the first other
    // key.
    for (auto it = m_byIdentifier.constFind(identifier); it != m_byIdentifier.cend() && it.key() == identifier; ++it)
        if (it.value() == cell) return false;
    m_byIdentifier.insert(identifier, cell);
    return true;
}

TableViewCell* TableCellPool::take(const QString& identifier)
{
    if (identifier.isEmpty()) return nullptr;
    while (true) {
        auto it = m_byIdentifier.find(identifier);
        if (it == m_byIdentifier.end()) return nullptr;
        QPointer<TableViewCell> cell = it.value();
        // The entry goes before the cell is prepared, so a cell handed out is no longer in the
        // pool.
        m_byIdentifier.erase(it);
        if (!cell) continue; // destroyed by its maker meanwhile
        cell->prepareForReuse();
        return cell;
    }
}

void TableCellPool::remove(const TableViewCell* cell)
{
    // The whole hash is walked instead of one key, which finds the cell even if its identifier has
    // changed and clears dead entries too.
    for (auto it = m_byIdentifier.begin(); it != m_byIdentifier.end();) {
        if (it.value() == cell || !it.value()) it = m_byIdentifier.erase(it);
        else ++it;
    }
    m_spare.erase(std::remove_if(m_spare.begin(), m_spare.end(), [cell](const auto& c) { return !c || c == cell; }), m_spare.end());
}

void TableCellPool::hideAll()
{
    for (auto& cell : m_byIdentifier)
        if (cell) cell->hide();
}

int TableCellPool::size() const
{
    int n = 0;
    for (const auto& cell : m_byIdentifier)
        if (cell) ++n;
    for (const auto& cell : m_spare)
        if (cell) ++n;
    return n;
}

} // namespace platform
