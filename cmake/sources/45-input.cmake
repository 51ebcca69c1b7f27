# One input path and the scripted face: file choosers, the described view tree, accessible names.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/FileChooser.cpp src/Platform/FileChooser.h
  src/Platform/ViewDescription.cpp src/Platform/ViewDescription.h
)
