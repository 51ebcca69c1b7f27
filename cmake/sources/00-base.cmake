# The platform layer's base: colour value, run loop and clock, the view.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/Color.cpp src/Platform/Color.h
  src/Platform/RunLoop.cpp src/Platform/RunLoop.h
  src/Platform/View.cpp src/Platform/View.h
  src/Platform/Drawing.h
)
