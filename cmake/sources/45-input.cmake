# One input path and the scripted face: file choosers, the described view tree, accessible names.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/FileChooser.cpp src/Platform/FileChooser.h
  src/Platform/ViewDescription.cpp src/Platform/ViewDescription.h
)

# The gallery page of file choosers and links.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageFiles.cpp
)
