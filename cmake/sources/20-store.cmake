# The swatch library store: the six-library table, lazy loading and caching of library data, rankings.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTSwatchLibraryController.cpp src/Classes/PTSwatchLibraryController.h
)
