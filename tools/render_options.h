// The command line of tesserin-render: its options, its help, the names of
// the files that it writes and its exit codes.
#ifndef TESSERIN_TOOLS_RENDER_OPTIONS_H
#define TESSERIN_TOOLS_RENDER_OPTIONS_H

#include <string>

enum RenderExit {
  kExitInput = 1,     // the input cannot be opened as a PDF document
  kExitOutput = 2,    // an output file cannot be written
  kExitPages = 3,     // a requested page is not in the document
  kExitRender = 4,    // a page cannot be rendered
  kExitUsage = 64,    // the command line is wrong
  kExitInterrupted = 130,
};

struct RenderOptions {
  std::string input;
  std::string output;  // empty: the input's name with ".png"
  int first_page = 1;  // counted from 1, as users count
  int last_page = 1;
  bool all_pages = false;
  // N-M or all: one file per page with the page number in its name.
  bool numbered = false;
  int dpi = 150;
  bool has_password = false;
  std::string password;
};

enum class ParseResult { kRun, kHelp, kUsageError };

// Reads the command line. On a usage error, the line to show in *error.
ParseResult ParseRenderOptions(int argc, char** argv, RenderOptions* options, std::string* error);

// The text of --help.
const char* RenderHelp();

// The file for a page of a document of page_count pages: the output name
// as given, or with the page number, padded with zeros to the digits of
// page_count, put before the extension when the options number the files.
std::string OutputName(const RenderOptions& options, int page, int page_count);

#endif
