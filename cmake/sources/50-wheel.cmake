# The colour wheel: wheel colours, the wheel model, its drawing and touch handling.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelColor.cpp src/Classes/PTWheelColor.h
  src/Classes/PTWheel.cpp src/Classes/PTWheel.h
  src/Classes/PTWheelBackgroundView.cpp src/Classes/PTWheelBackgroundView.h
)
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/WheelCommands.cpp
)

# The gallery's page of the wheel.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageWheel.cpp
)
