# The view toolkit's core: screens, navigation, bars, window, application, animation, headless driver.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/Animation.cpp src/Platform/Animation.h
  src/Platform/Application.cpp src/Platform/Application.h
  src/Platform/BarButtonItem.cpp src/Platform/BarButtonItem.h
  src/Platform/BarDrawing.cpp src/Platform/BarDrawing.h
  src/Platform/NavigationBar.cpp src/Platform/NavigationBar.h
  src/Platform/NavigationController.cpp src/Platform/NavigationController.h
  src/Platform/NavigationItem.cpp src/Platform/NavigationItem.h
  src/Platform/ScriptDriver.cpp src/Platform/ScriptDriver.h
  src/Platform/Toolbar.cpp src/Platform/Toolbar.h
  src/Platform/ViewController.cpp src/Platform/ViewController.h
  src/Platform/Window.cpp src/Platform/Window.h
)

# The gallery app's skeleton and its navigation, animation and pinch pages.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/main.cpp examples/gallery/GalleryPage.h examples/gallery/GalleryKit.h
  examples/gallery/PageNavigation.cpp
  examples/gallery/PageAnimation.cpp
  examples/gallery/PagePinch.cpp
  examples/gallery/PagePhoto.cpp
)
