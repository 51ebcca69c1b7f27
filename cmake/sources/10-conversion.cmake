# Colour conversions, the colour description text and the text scanner they read with.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/Scanner.cpp src/Platform/Scanner.h
)
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTColorConversion.cpp src/Classes/PTColorConversion.h
  src/Classes/UIColor-ArchivingExtensions.cpp src/Classes/UIColor-ArchivingExtensions.h
)
