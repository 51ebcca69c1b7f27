# The toolkit's scrolling lists, tables, spinning-wheel pickers, alerts and photo chooser.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/FrameTimer.cpp src/Platform/FrameTimer.h
  src/Platform/IndexPath.h
  src/Platform/ScrollView.cpp src/Platform/ScrollView.h
  src/Platform/TableViewCell.cpp src/Platform/TableViewCell.h
  src/Platform/TableView.cpp src/Platform/TableView.h
)
