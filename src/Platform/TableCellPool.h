#pragma once

#include <QMultiHash>
#include <QPointer>
#include <QString>

#include <deque>

namespace platform {

class TableViewCell;

// The table's cells that are off the screen, waiting to show another row. Cells come back out only
// under the reuse identifier they went in with; cells without one cannot be asked for, but their
// maker may hand them back, so a few of them are kept (hidden) too.
class TableCellPool {
public:
    static constexpr size_t MaxSpareCells = 64;

    // Takes a cell that left the screen. Answers false when the cell was pooled already.
    bool put(TableViewCell* cell);
    // A pooled cell of that identifier, made ready for its next row; nullptr when none waits.
    TableViewCell* take(const QString& identifier);
    // The cell shows a row again without having been taken (its maker kept it).
    void remove(const TableViewCell* cell);
    // Pooled cells kept in view while a finger was down go out of sight.
    void hideAll();
    int size() const;

private:
    QMultiHash<QString, QPointer<TableViewCell>> m_byIdentifier;
    std::deque<QPointer<TableViewCell>> m_spare; // cells without an identifier
};

} // namespace platform
