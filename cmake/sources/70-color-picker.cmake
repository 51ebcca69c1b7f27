# The shared colour picker and its four modes.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTColorPicker.cpp src/Classes/PTColorPicker.h
  src/Classes/PTColorPickerModeController.cpp src/Classes/PTColorPickerModeController.h
  src/Classes/PTColorPickerModes.cpp src/Classes/PTColorPickerModes.h
  src/Classes/PTColorPickerControl.cpp src/Classes/PTColorPickerControl.h
  src/Classes/PTColorPickerBasicModeController.cpp src/Classes/PTColorPickerBasicModeController.h
  src/Classes/PTColorPickerSliderModeController.cpp src/Classes/PTColorPickerSliderModeController.h
  src/Classes/PTColorPickerBookModeController.cpp src/Classes/PTColorPickerBookModeController.h
  src/Classes/PTColorPickerPhotoModeController.cpp src/Classes/PTColorPickerPhotoModeController.h
)
