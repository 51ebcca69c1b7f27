# The application: its delegate, the main menu and splash, and help.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTAppDelegate.cpp src/Classes/PTAppDelegate.h
  src/Classes/PTAppInstanceLock.cpp src/Classes/PTAppInstanceLock.h
  src/Classes/PTMenuViewController.cpp src/Classes/PTMenuViewController.h
  src/Classes/PTMenuButton.cpp src/Classes/PTMenuButton.h
  src/Classes/PTMenuAboutButton.cpp src/Classes/PTMenuAboutButton.h
  src/Classes/PTSplashViewController.cpp src/Classes/PTSplashViewController.h
  src/Classes/PTSearchViewController.cpp src/Classes/PTSearchViewController.h
  src/Classes/PTHelpViewController.cpp src/Classes/PTHelpViewController.h
  src/Classes/PTWheelHelpViewController.cpp src/Classes/PTWheelHelpViewController.h
)
