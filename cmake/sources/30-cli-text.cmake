# pallanto-cli: escaping of names in the tool's output.
list(APPEND PALLANTO_CLI_SOURCES
  src/cli/TextEscaping.cpp src/cli/TextEscaping.h
)
