# The wheel's model: its state and arithmetic without a widget, for the command-line tool and the view.
list(APPEND PALLANTO_CLASSES_SOURCES
  src/Classes/PTWheelModel.cpp src/Classes/PTWheelModel.h
)
