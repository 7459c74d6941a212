// Font folders for tests of the library's installed fonts: a temporary
// current directory, font files placed under it, and documents whose pages
// draw text in a font that they name or embed.
#ifndef TESSERIN_TESTS_SUPPORT_FONT_FOLDERS_H
#define TESSERIN_TESTS_SUPPORT_FONT_FOLDERS_H

#include <string>
#include <utility>
#include <vector>

#include "tests/support/pdf_fixture.h"

// Debian's font files (fonts-liberation2, fonts-freefont-ttf).
inline const std::string kLiberationFonts = "/usr/share/fonts/truetype/liberation2/";
inline const std::string kFreeFonts = "/usr/share/fonts/truetype/freefont/";

// A new folder in the system's temporary folder, made the process's current
// directory for the object's life, then removed with everything in it.
// Changes the whole process, so only for a test that runs alone in its
// process.
class TempCurrentFolder {
 public:
  TempCurrentFolder();
  ~TempCurrentFolder();
  TempCurrentFolder(const TempCurrentFolder&) = delete;
  TempCurrentFolder& operator=(const TempCurrentFolder&) = delete;

 private:
  std::string previous_;
  TempFolder folder_{"tesserin-fonts"};
};

// Copies a font file to the path, relative to the current directory, and
// makes the folders on the way.
void PlaceFont(const std::string& source, const std::string& path);

// A 200 x 100 page that draws "Hg" at 60 points in a TrueType font.
struct FontPage {
  // A page whose font is only named, so the library looks for a face of that
  // name among the installed fonts.
  static FontPage Named(std::string name) { return {std::move(name), ""}; }
  // A page that embeds the font file, so it shows that face whatever is
  // installed.
  static FontPage Embedded(std::string file) { return {"", std::move(file)}; }
  // A page without text.
  static FontPage Blank() { return {"", ""}; }

  std::string name;
  std::string file;
};

std::string FontPagesDocument(const std::vector<FontPage>& pages);

#endif
