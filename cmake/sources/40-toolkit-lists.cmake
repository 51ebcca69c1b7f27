# The toolkit's scrolling lists, tables, spinning-wheel pickers, alerts and photo chooser.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/FrameTimer.cpp src/Platform/FrameTimer.h
  src/Platform/IndexPath.h
  src/Platform/ScrollView.cpp src/Platform/ScrollView.h
  src/Platform/TableViewCell.cpp src/Platform/TableViewCell.h
  src/Platform/TableView.cpp src/Platform/TableView.h
  src/Platform/PickerView.cpp src/Platform/PickerView.h
  src/Platform/AlertView.cpp src/Platform/AlertView.h
  src/Platform/ImagePickerController.cpp src/Platform/ImagePickerController.h
)

# The gallery's pages for the table, the picker and alerts.
list(APPEND PALLANTO_GALLERY_SOURCES
  examples/gallery/PageListsTable.cpp
  examples/gallery/PageListsPicker.cpp
  examples/gallery/PageListsAlerts.cpp
)
