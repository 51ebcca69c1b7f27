#pragma once
// Finger and clock helpers for the list tests: touches go straight to a top-level view, whose window
// points are its own points.

#include <ostream>

#include "IndexPath.h"
#include "RunLoop.h"
#include "View.h"

namespace platform {
inline void PrintTo(const IndexPath& p, std::ostream* os) { *os << "(" << p.section << ", " << p.row << ")"; }
} // namespace platform

namespace listtest {

inline platform::Touch touchAt(const QPointF& p, platform::Touch::Phase phase, const QPointF& previous = QPointF())
{
    platform::Touch t;
    t.id = 1;
    t.phase = phase;
    t.windowLocation = p;
    t.previousWindowLocation = previous.isNull() ? p : previous;
    t.timestamp = platform::RunLoop::main().now();
    return t;
}

inline void tap(platform::View& v, const QPointF& p)
{
    v.touchesBegan({touchAt(p, platform::Touch::Phase::Began)});
    v.touchesEnded({touchAt(p, platform::Touch::Phase::Ended)});
}

// A finger from a to b in steps, each step 1/60 s apart on the manual clock; lifted at b unless hold.
inline void drag(platform::View& v, const QPointF& a, const QPointF& b, int steps = 10, bool lift = true)
{
    v.touchesBegan({touchAt(a, platform::Touch::Phase::Began)});
    QPointF last = a;
    for (int i = 1; i <= steps; ++i) {
        platform::RunLoop::main().advance(1.0 / 60.0);
        const QPointF p = a + (b - a) * (double(i) / steps);
        v.touchesMoved({touchAt(p, platform::Touch::Phase::Moved, last)});
        last = p;
    }
    if (lift) v.touchesEnded({touchAt(b, platform::Touch::Phase::Ended, last)});
}

inline void settle(double seconds = 5.0) { platform::RunLoop::main().advance(seconds); }

} // namespace listtest
