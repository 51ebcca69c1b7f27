# The toolkit's controls: buttons, labels, images, sliders, switches, segmented and page controls,
# text editing and the keyboard notifications.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/Control.cpp src/Platform/Control.h
  src/Platform/Button.cpp src/Platform/Button.h
  src/Platform/Label.cpp src/Platform/Label.h
  src/Platform/ImageView.cpp src/Platform/ImageView.h
  src/Platform/Slider.cpp src/Platform/Slider.h
  src/Platform/SegmentedControl.cpp src/Platform/SegmentedControl.h
  src/Platform/Switch.cpp src/Platform/Switch.h
  src/Platform/ActivityIndicator.cpp src/Platform/ActivityIndicator.h
  src/Platform/PageControl.cpp src/Platform/PageControl.h
  src/Platform/Keyboard.cpp src/Platform/Keyboard.h
  src/Platform/TextField.cpp src/Platform/TextField.h
  src/Platform/TextView.cpp src/Platform/TextView.h
)

# The gallery's pages of controls.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageControlsButtons.cpp
  examples/gallery/PageControlsSliders.cpp
  examples/gallery/PageControlsText.cpp
)
