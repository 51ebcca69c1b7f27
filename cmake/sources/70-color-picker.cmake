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
  src/Classes/PTBasicSpectrumControl.cpp src/Classes/PTBasicSpectrumControl.h
  src/Classes/PTHueSlider.cpp src/Classes/PTHueSlider.h
  src/Classes/PTBasicHueControl.cpp src/Classes/PTBasicHueControl.h
  src/Classes/PTWebSafeSwatchControl.cpp src/Classes/PTWebSafeSwatchControl.h
  src/Classes/PTImageColorPickerControl.cpp src/Classes/PTImageColorPickerControl.h
  src/Classes/PTColorPickerBookListController.cpp src/Classes/PTColorPickerBookListController.h
)

# Blend modes Qt's painter lacks; photos read with bounded memory.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/Compositing.cpp src/Platform/Compositing.h
  src/Platform/PhotoReader.cpp src/Platform/PhotoReader.h
)

# The gallery's page of the picker.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageColorPicker.cpp
)

# pallanto-cli sample.
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/PickerCommands.cpp
)
