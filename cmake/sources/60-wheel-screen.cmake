# The Color Wheel screen: its options panel, the save and open dialogs, e-mail and swatch exports.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelEmailExport.cpp src/Classes/PTWheelEmailExport.h
  src/Classes/PTWheelExport.cpp src/Classes/PTWheelExport.h
)
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/WheelExportCommands.cpp
)
