# pallanto-cli: the dispatcher, its command registry and the commands over the store and conversions.
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/main.cpp
  src/cli/Command.cpp src/cli/Command.h
  src/cli/StoreCommands.cpp
)
