# The wheel file store and the swatch wells.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelFileController.cpp src/Classes/PTWheelFileController.h
  src/Classes/PTSwatchWellView.cpp src/Classes/PTSwatchWellView.h
  src/Classes/PTSwatchWellControl.cpp src/Classes/PTSwatchWellControl.h
  src/Classes/PTSwatchWellSearchControl.cpp src/Classes/PTSwatchWellSearchControl.h
)

# The gallery's page of wells.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageWells.cpp
)
