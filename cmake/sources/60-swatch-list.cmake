# The Swatch List: the list with its searches, the swatch detail, the colour scroller, colour books the
# user imports and colour contrast.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTSwatchLibraryImporter.cpp src/Classes/PTSwatchLibraryImporter.h
  src/Classes/PTColorContrast.cpp src/Classes/PTColorContrast.h
)

list(APPEND PALLANTO_CLI_SOURCES
  src/cli/SwatchListCommands.cpp
)
