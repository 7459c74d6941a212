// Parsing tesserin-render's command line with getopt_long, in the habits of
// pdftoppm and its kind.
#include "tools/render_options.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

namespace {

// Long-only codes start at 256 so that they never equal a single-character code such as 'o' or 'h'
// returned by getopt_long.
enum LongOnly { kOptionPages = 256, kOptionDpi, kOptionPassword };

// getopt_long finds the end of this table by its all-zero last entry.
const option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"pages", required_argument, nullptr, kOptionPages},
    {"dpi", required_argument, nullptr, kOptionDpi},
    {"password", required_argument, nullptr, kOptionPassword},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// A whole number of decimal digits only, within int.
bool ParseCount(std::string_view text, int* value) {
  // The extra sign tests are needed because from_chars accepts a leading minus. For example, "-3"
  // parses to -3 with end at the end of the text and is refused here. "12x" stops at 'x', so the
  // end test fails, and a number past int gives result_out_of_range.
  if (text.empty()) return false;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return failure == std::errc() && end == text.data() + text.size() && text[0] != '-' &&
         text[0] != '+';
}

// "7" sets first and last to 7 with numbered false, which gives one file named without a number.
// "1-1" sets numbered true, "5-3" fails the order test, and "3-" fails on its empty half. For
// "all", first and last are filled in later from the page count.
bool ParsePages(std::string_view text, RenderOptions* options) {
  if (text == "all") {
    options->all_pages = options->numbered = true;
    return true;
  }
  // A later --pages replaces an earlier "all".
  options->all_pages = false;
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    options->numbered = false;
    return ParseCount(text, &options->first_page) && ParseCount(text, &options->last_page);
  }
  options->numbered = true;
  return ParseCount(text.substr(0, dash), &options->first_page) &&
         ParseCount(text.substr(dash + 1), &options->last_page) &&
         options->first_page <= options->last_page;
}

}  // namespace

ParseResult ParseRenderOptions(int argc, char** argv, RenderOptions* options, std::string* error) {
  // opterr = 0 silences getopt's own messages, so every error goes out through *error. optind = 1
  // makes a second call start again at argv[1].
  opterr = 0;
  optind = 1;
  for (;;) {
    // The leading ':' makes getopt_long return ':' rather than '?' for an option missing its
    // value, which the ':' case below reports.
    const int option = getopt_long(argc, argv, ":o:h", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'o':
        options->output = optarg;
        break;
      case kOptionPages:
        if (!ParsePages(optarg, options)) {
          *error = std::string("--pages takes N, N-M or all, pages counted from 1, not '") +
                   optarg + "'";
          return ParseResult::kUsageError;
        }
        break;
      case kOptionDpi:
        if (!ParseCount(optarg, &options->dpi) || options->dpi < 1) {
          *error = std::string("--dpi takes a whole number above 0, not '") + optarg + "'";
          return ParseResult::kUsageError;
        }
        break;
      case kOptionPassword:
        options->has_password = true;
        options->password = optarg;
        break;
      case 'h':
        return ParseResult::kHelp;
      case ':':
        *error = std::string("option '") + argv[optind - 1] + "' needs a value";
        return ParseResult::kUsageError;
      default:
        *error = std::string("unknown option '") + argv[optind - 1] + "'";
        return ParseResult::kUsageError;
    }
  }
  // With GNU getopt's default permutation, non-option words end up from optind on, so the input
  // may stand before or after the options.
  if (optind == argc) {
    *error = "no input file given";
    return ParseResult::kUsageError;
  }
  if (argc - optind > 1) {
    *error = std::string("one input file only, not also '") + argv[optind + 1] + "'";
    return ParseResult::kUsageError;
  }
  options->input = argv[optind];
  return ParseResult::kRun;
}

const char* RenderHelp() {
  return "Usage: tesserin-render [options] INPUT.pdf\n"
         "Renders pages of a PDF document to PNG images through the tesserin service.\n"
         "\n"
         "Options:\n"
         "  -o, --output OUTPUT  the PNG file to write (default: INPUT's file name with\n"
         "                       .png, in the current folder); when --pages gives N-M or\n"
         "                       all, the page number goes before the extension:\n"
         "                       OUTPUT-1.png, OUTPUT-2.png, ... (padded with zeros to\n"
         "                       the digits of the document's page count)\n"
         "      --pages PAGES    N, N-M or all, pages counted from 1 (default: 1)\n"
         "      --dpi N          resolution in dots per inch (default: 150)\n"
         "      --password PW    the password of an encrypted document\n"
         "  -h, --help           show this help and exit\n"
         "\n"
         "Exit status: 0 when every page was written; 1 when the input cannot be opened\n"
         "(missing, not a regular file, not a PDF, wrong password); 2 when an output\n"
         "cannot be written; 3 when a page is out of range; 4 when a page cannot be\n"
         "rendered; 64 for a wrong command line; 130 when stopped by Ctrl-C.\n";
}

std::string OutputName(const RenderOptions& options, int page, int page_count) {
  std::string name = options.output;
  if (name.empty()) {
    // When there is no slash, rfind gives npos and npos + 1 wraps to 0, so the whole input is
    // kept. For example, "/docs/report.pdf" gives "report.png", and ".hidden" keeps its leading
    // dot and gives ".hidden.png".
    name = options.input.substr(options.input.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    name += ".png";
  }
  if (!options.numbered) return name;

  // Page 7 of 120 pages is padded to "007", giving "report-007.png".
  std::string number = std::to_string(page);
  const size_t width = std::to_string(page_count).size();
  if (number.size() < width) number.insert(0, width - number.size(), '0');
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  // A dot counts as an extension only after the last slash and not as the first character of the
  // file name. For example, "dir.v2/page" for page 3 of 12 gives "dir.v2/page-03".
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return has_extension ? name.insert(dot, "-" + number) : name + "-" + number;
}
