# The table's own parts: its cell pool, its row motion and its touch tracking.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/TableCellPool.cpp src/Platform/TableCellPool.h
  src/Platform/TableRowAnimator.cpp src/Platform/TableRowAnimator.h
  src/Platform/TableTouchTracker.cpp src/Platform/TableTouchTracker.h
)
