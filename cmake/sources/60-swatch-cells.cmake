# The rows of the colour and library lists (swatch list, picker's book mode).
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTSwatchTableViewCell.cpp src/Classes/PTSwatchTableViewCell.h
  src/Classes/PTSwatchListTableViewCell.cpp src/Classes/PTSwatchListTableViewCell.h
)
