# The Swatch List: the list with its searches, the swatch detail, the colour scroller, colour books the
# user imports and colour contrast.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTSwatchLibraryImporter.cpp src/Classes/PTSwatchLibraryImporter.h
  src/Classes/PTColorContrast.cpp src/Classes/PTColorContrast.h
)

list(APPEND PALLANTO_CLI_SOURCES
  src/cli/SwatchListCommands.cpp
)

list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTColorScrollerView.cpp src/Classes/PTColorScrollerView.h
  src/Classes/PTSwatchDetailViewController.cpp src/Classes/PTSwatchDetailViewController.h
  src/Classes/PTSwatchDetailTableViewCell.cpp src/Classes/PTSwatchDetailTableViewCell.h
)

list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTSwatchListViewController.cpp src/Classes/PTSwatchListViewController.h
  src/Classes/PTSwatchLibraryViewController.cpp src/Classes/PTSwatchLibraryViewController.h
)

# The gallery's page of the swatch list.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageSwatchList.cpp
)
