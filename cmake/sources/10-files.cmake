# Files: the one atomic writer and the bounded reader of outside files.
list(APPEND PALLANTO_PLATFORM_SOURCES
  src/Platform/AtomicFile.cpp src/Platform/AtomicFile.h
)
