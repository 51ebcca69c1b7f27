# The wheel's colours: the colours list, the colour detail with its library choice and value picker.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/StringFormat.cpp src/Platform/StringFormat.h
)
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelColorsListViewController.cpp src/Classes/PTWheelColorsListViewController.h
  src/Classes/PTWheelColorsListTableViewCell.cpp src/Classes/PTWheelColorsListTableViewCell.h
  src/Classes/PTWheelSwatchesView.cpp src/Classes/PTWheelSwatchesView.h
  src/Classes/PTWheelColorDetailViewController.cpp src/Classes/PTWheelColorDetailViewController.h
  src/Classes/PTWheelColorDetailValuePicker.cpp
  src/Classes/PTWheelColorDetailLibrarySelectViewController.cpp src/Classes/PTWheelColorDetailLibrarySelectViewController.h
  src/Classes/PTWheelOffsetSegmented.cpp src/Classes/PTWheelOffsetSegmented.h
  src/Classes/ZVCustomSlider.cpp src/Classes/ZVCustomSlider.h
)

# The gallery's page holding a wheel whose colours can be listed and edited.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageWheelColors.cpp
)
