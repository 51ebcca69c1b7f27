# The Color Wheel screen: its options panel, the save and open dialogs, e-mail and swatch exports.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelEmailExport.cpp src/Classes/PTWheelEmailExport.h
  src/Classes/PTWheelExport.cpp src/Classes/PTWheelExport.h
  src/Classes/PTWheelColorPickerBridge.cpp src/Classes/PTWheelColorPickerBridge.h
  src/Classes/PTWheelOptionsControl.cpp src/Classes/PTWheelOptionsControl.h
  src/Classes/PTWheelUIButton.h
  src/Classes/PTWheelViewController.cpp src/Classes/PTWheelViewController.h
  src/Classes/ZVTextView.cpp src/Classes/ZVTextView.h
  src/Classes/PTWheelSaveDialogController.cpp src/Classes/PTWheelSaveDialogController.h
  src/Classes/PTWheelOpenDialogController.cpp src/Classes/PTWheelOpenDialogController.h
  src/Classes/PTWheelOpenDetailViewController.cpp src/Classes/PTWheelOpenDetailViewController.h
  src/Classes/PTWheelOpenTableViewCell.cpp src/Classes/PTWheelOpenTableViewCell.h
  src/Classes/PTWheelOpenTableViewColorsSubview.cpp src/Classes/PTWheelOpenTableViewColorsSubview.h
)
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/WheelExportCommands.cpp
)
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageWheelScreen.cpp
)
