# The wheel file store and the swatch wells.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelFileController.cpp src/Classes/PTWheelFileController.h
)
