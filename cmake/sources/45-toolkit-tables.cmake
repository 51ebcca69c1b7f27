# The table's own parts: its cell pool, its row motion and its touch tracking.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/TableCellPool.cpp src/Platform/TableCellPool.h
  src/Platform/TableRowAnimator.cpp src/Platform/TableRowAnimator.h
  src/Platform/TableTouchTracker.cpp src/Platform/TableTouchTracker.h
  src/Platform/TableSectionViews.h
)

# The gallery's pages for table styles and page dots.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageTableStyles.cpp
)
