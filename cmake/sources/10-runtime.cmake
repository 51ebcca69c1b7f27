# Runtime services of the platform layer: property lists, settings, notifications, paths, bundle
# resources, localisation, dates, images and URL opening.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/PropertyList.cpp src/Platform/PropertyList.h
  src/Platform/NotificationCenter.cpp src/Platform/NotificationCenter.h
  src/Platform/UserDefaults.cpp src/Platform/UserDefaults.h
  src/Platform/Paths.cpp src/Platform/Paths.h
  src/Platform/Bundle.cpp src/Platform/Bundle.h
  src/Platform/Localization.cpp src/Platform/Localization.h
  src/Platform/DateFormatter.cpp src/Platform/DateFormatter.h
  src/Platform/Image.cpp src/Platform/Image.h
  src/Platform/URLOpener.cpp src/Platform/URLOpener.h
)
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTPreferenceKeys.h src/Classes/PTApplicationRouting.h
)
