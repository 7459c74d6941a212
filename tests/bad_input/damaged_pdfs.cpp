// How each kind of damage is made. Everything is text surgery on the bytes
// of a file, so a damage that does not apply to a base (a base without an
// xref table, say) is left out rather than faked.
#include "tests/bad_input/damaged_pdfs.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "tests/support/pdf_fixture.h"

namespace {

// Reserves the full length first, so the appends never reallocate; a count of zero or less gives
// the empty string.
std::string Repeat(const std::string& text, int count) {
  std::string out;
  out.reserve(text.size() * count);
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The base with the first occurrence of from (searched from the end when
// last is set) replaced; nothing when from does not occur.
std::optional<std::string> Replace(const std::string& bytes, const std::string& from,
                                   const std::string& to, bool last = false) {
  // Only one occurrence changes: with bytes "a/Root b/Root", from "/Root" and last set, just the
  // second one becomes the replacement.
  const size_t at = last ? bytes.rfind(from) : bytes.find(from);
  if (at == std::string::npos) return std::nullopt;
  std::string out = bytes;
  out.replace(at, from.size(), to);
  return out;
}

// Like Replace, at the first occurrence of from after anchor.
std::optional<std::string> ReplaceAfter(const std::string& bytes, const std::string& anchor,
                                        const std::string& from, const std::string& to) {
  // The search for from starts at the anchor itself, so the first from at or after the anchor is
  // replaced and everything before the anchor is copied unchanged.
  const size_t at = bytes.find(anchor);
  if (at == std::string::npos) return std::nullopt;
  auto tail = Replace(bytes.substr(at), from, to);
  if (!tail) return std::nullopt;
  return bytes.substr(0, at) + *tail;
}

// Where the number after the last "startxref" starts and ends.
std::optional<std::pair<size_t, size_t>> StartXrefNumber(const std::string& bytes) {
  // The last startxref is used because appended update sections put theirs after the earlier ones.
  size_t at = bytes.rfind("startxref");
  if (at == std::string::npos) return std::nullopt;
  // Skips whatever lies between the keyword and the first digit, usually a line break.
  size_t begin = bytes.find_first_of("0123456789", at);
  if (begin == std::string::npos) return std::nullopt;
  size_t end = bytes.find_first_not_of("0123456789", begin);
  // A number that runs to the end of the file, with no %%EOF after it, ends at the file's size.
  return std::make_pair(begin, end == std::string::npos ? bytes.size() : end);
}

// Only the digits are replaced, so the keyword and the line breaks around it keep their places;
// the value may be longer or shorter than the old number, or not a number at all.
std::optional<std::string> WithStartXref(const std::string& bytes, const std::string& value) {
  auto number = StartXrefNumber(bytes);
  if (!number) return std::nullopt;
  std::string out = bytes;
  out.replace(number->first, number->second - number->first, value);
  return out;
}

// Applies change to every 20-byte entry line ("oooooooooo ggggg n") of the
// classic xref tables; nothing when there is no such table.
std::optional<std::string> EditXrefEntries(const std::string& bytes,
                                           const std::function<void(char* entry)>& change) {
  std::string out = bytes;
  bool any = false;
  // Each "\nxref" starts one section; a file with updates appended has several, and all of them
  // are edited.
  for (size_t at = out.find("\nxref"); at != std::string::npos; at = out.find("\nxref", at + 1)) {
    size_t line = out.find('\n', at + 1);
    // Stops once fewer than 20 bytes remain, since no full entry line can follow.
    while (line != std::string::npos && line + 20 <= out.size()) {
      const size_t begin = line + 1;
      // The trailer keyword ends a section; subsection headers such as "0 5" are too short to pass
      // the test below and are stepped over.
      if (out.compare(begin, 7, "trailer") == 0) break;
      const size_t end = out.find('\n', begin);
      if (end == std::string::npos) break;
      // Column 17 holds the entry's type letter after ten offset digits, a space, five generation
      // digits and a space.
      if (end - begin >= 18 && (out[begin + 17] == 'n' || out[begin + 17] == 'f')) {
        // The change edits the entry in place through a pointer into out, so it must stay within
        // the line's first 18 bytes.
        change(&out[begin]);
        any = true;
      }
      line = end;
    }
  }
  if (!any) return std::nullopt;
  return out;
}

// A stream object with its length filled in.
std::string Stream(const std::string& entries, const std::string& data) {
  // /Length is the data's size in bytes, counted without the line breaks that frame it.
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
         "\nendstream";
}

NamedPdf Named(const std::string& name, std::string bytes) {
  // Documents built from scratch need no password.
  return NamedPdf{name, std::move(bytes), ""};
}

// A damaged copy of the base, opened with the base's password.
NamedPdf Derived(const NamedPdf& base, const std::string& what, std::string bytes) {
  // The damaged file's name is the base's name followed by the kind of damage.
  return NamedPdf{base.name + " " + what, std::move(bytes), base.password};
}

// A one-page document whose page dictionary holds extra entries and whose
// content stream is given.
std::string OnePage(const std::string& entries,
                    const std::string& content = "0 0 1 rg 10 10 50 50 re f") {
  // A 200 by 100 media box is always set, and entries follow it; the default content fills a blue
  // square.
  return MakeDocument({PageSpec("/MediaBox [0 0 200 100] " + entries, content)});
}

}  // namespace

std::vector<NamedPdf> Truncations(const NamedPdf& base) {
  const size_t size = base.bytes.size();
  std::set<size_t> points;
  // Forty-eight evenly spaced cuts, from 0 (the empty file) up to 47/48 of the size; a 96-byte
  // base gets 0, 2, 4, ... 94.
  for (size_t i = 0; i < 48; ++i) points.insert(size * i / 48);
  for (const char* mark :
       {"startxref", "xref", "trailer", "endobj", "stream", "endstream", "%%EOF"}) {
    // Cuts at each keyword and three bytes into it leave files that stop just before a structure
    // or in the middle of its keyword.
    for (size_t at = base.bytes.find(mark); at != std::string::npos;
         at = base.bytes.find(mark, at + 1)) {
      points.insert(at);
      // Every keyword is at least four bytes long, so this cut always falls short of the end of
      // the file.
      points.insert(at + 3);
    }
  }
  for (size_t back : {1, 2, 8, 16}) {
    // Cuts near the end take away the %%EOF and the startxref number; the set drops the points
    // that several rules share.
    if (size >= back) points.insert(size - back);
  }
  std::vector<NamedPdf> out;
  for (size_t point : points) {
    out.push_back(Derived(base, "cut at " + std::to_string(point), base.bytes.substr(0, point)));
  }
  return out;
}

std::vector<NamedPdf> ByteFlips(const NamedPdf& base, uint32_t seed) {
  // The raw engine's output is the same everywhere; distributions are not.
  std::mt19937 random(seed);
  std::vector<NamedPdf> out;
  // An empty base has no byte to change, and the modulo below would divide by zero.
  if (base.bytes.empty()) return out;
  for (int variant = 0; variant < 100; ++variant) {
    std::string bytes = base.bytes;
    // Variants 0 to 89 get 1 to 8 flips each; variants 90 to 99 get 64 each.
    const int flips = variant < 90 ? 1 + static_cast<int>(random() % 8) : 64;
    for (int i = 0; i < flips; ++i) {
      // XOR with a value from 1 to 255 always changes the byte, though a later flip at the same
      // place can undo it. Every draw moves the engine on, so changing any count changes all later
      // variants.
      bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
    }
    out.push_back(Derived(base, "flips #" + std::to_string(variant), std::move(bytes)));
  }
  return out;
}

std::vector<NamedPdf> BrokenCrossReferences(const NamedPdf& base) {
  const std::string& bytes = base.bytes;
  const std::string half = std::to_string(bytes.size() / 2);
  // All damages are computed up front; those whose text does not occur in the base come back empty
  // and are dropped below.
  const std::pair<const char*, std::optional<std::string>> damages[] = {
      {"startxref 0", WithStartXref(bytes, "0")},
      {"startxref past the end", WithStartXref(bytes, "999999999")},
      {"startxref in the middle", WithStartXref(bytes, half)},
      {"startxref negative", WithStartXref(bytes, "-1")},
      {"no startxref", Replace(bytes, "startxref", "startxrf", true)},
      {"no xref keyword", Replace(bytes, "\nxref", "\nxerf", true)},
      {"offsets off by three", EditXrefEntries(bytes,
                                               [](char* entry) {
                                                 // Large enough for ten digits and the terminator;
                                                 // only the ten digits are copied back, so the space
                                                 // after the offset stays.
                                                 char digits[24];
                                                 std::snprintf(
                                                     digits, sizeof digits, "%010ld",
                                                     (std::atol(entry) + 3) % 10000000000L);
                                                 std::copy(digits, digits + 10, entry);
                                               })},
      {"entries garbled",
       EditXrefEntries(bytes, [](char* entry) { std::fill(entry, entry + 10, 'z'); })},
      {"entries all free", EditXrefEntries(bytes, [](char* entry) { entry[17] = 'f'; })},
      {"generations huge",
       EditXrefEntries(bytes, [](char* entry) { std::copy_n("99999", 5, entry + 11); })},
      {"root missing", Replace(bytes, "/Root", "/Roof", true)},
      {"root dangling", Replace(bytes, "/Root 1 0 R", "/Root 999 0 R", true)},
      {"size zero", Replace(bytes, "/Size ", "/Size 0 /Old ", true)},
      {"prev loops to itself",
       [&]() -> std::optional<std::string> {
         auto number = StartXrefNumber(bytes);
         if (!number) return std::nullopt;
         const std::string offset = bytes.substr(number->first, number->second - number->first);
         // The newest /Size gets a /Prev naming the section's own offset, so following /Prev comes
         // back to the same section.
         return Replace(bytes, "/Size", "/Prev " + offset + " /Size", true);
       }()},
      {"xref stream widths huge",
       ReplaceAfter(bytes, "/Type /XRef", "/W [", "/W [ 9 9 9 ] /Old [")},
      {"xref stream index huge",
       Replace(bytes, "/Type /XRef", "/Type /XRef /Index [ 2147483000 900 ]")},
      {"xref stream not compressed",
       ReplaceAfter(bytes, "/Type /XRef", "/Filter /FlateDecode", "")},
      {"xref stream predictor wrong",
       ReplaceAfter(bytes, "/Type /XRef", "/Predictor 12", "/Predictor 15 /Colors 99999")},
      {"object stream count huge",
       ReplaceAfter(bytes, "/Type /ObjStm", "/N ", "/N 2147483647 /Old ")},
      {"object stream first past the end",
       ReplaceAfter(bytes, "/Type /ObjStm", "/First ", "/First 99999999 /Old ")},
      {"linearized hints past the end", Replace(bytes, "/H [", "/H [ 99999999 99999999 ] /Old [")},
      {"linearized length wrong", Replace(bytes, "/Linearized 1 /L ", "/Linearized 1 /L 7 /Old ")},
      {"linearized page count huge",
       ReplaceAfter(bytes, "/Linearized", "/N ", "/N 2147483647 /Old ")},
      {"linearized first page object huge",
       ReplaceAfter(bytes, "/Linearized", "/O ", "/O 2147483647 /Old ")},
  };
  std::vector<NamedPdf> out;
  for (const auto& [what, damaged] : damages) {
    if (damaged) out.push_back(Derived(base, what, *damaged));
  }
  return out;
}

std::vector<NamedPdf> HugeNumbers() {
  // Every case below edits this one document; a case whose text it lacks is dropped.
  const std::string sound =
      MakeDocument({PageSpec("/MediaBox [0 0 200 100]", "0 0 1 rg 1 1 9 9 re f")});
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"pages reference huge", Replace(sound, "/Pages 2 0 R", "/Pages 2147483647 0 R")},
      {"kid reference huge", Replace(sound, "/Kids [3 0 R", "/Kids [4294967295 0 R")},
      {"kid generation huge", Replace(sound, "/Kids [3 0 R", "/Kids [3 2147483647 R")},
      {"count huge", Replace(sound, "/Count 1", "/Count 2147483647")},
      {"count negative", Replace(sound, "/Count 1", "/Count -7")},
      {"contents reference huge", Replace(sound, "/Contents 4 0 R", "/Contents 99999999999 0 R")},
      {"object number huge", Replace(sound, "4 0 obj", "2147483647 0 obj")},
      {"object number past 32 bits", Replace(sound, "3 0 obj", "4294967299 0 obj")},
      {"xref first object huge", Replace(sound, "\nxref\n0 ", "\nxref\n2147483640 ")},
      {"xref count huge", Replace(sound, "\nxref\n0 5", "\nxref\n0 2147483647")},
      {"trailer size huge", Replace(sound, "/Size 5", "/Size 2147483647")},
      {"stream length huge", Replace(sound, "/Length ", "/Length 99999999999 /Old ")},
      {"stream length negative", Replace(sound, "/Length ", "/Length -100 /Old ")},
      {"media box huge", Replace(sound, "[0 0 200 100]", "[0 0 1e38 1e38]")},
      {"media box long digits",
       Replace(sound, "[0 0 200 100]", "[0 0 " + Repeat("9", 5000) + " 100]")},
      {"rotate huge", Replace(sound, "/MediaBox", "/Rotate 2147483647 /MediaBox")},
      {"content numbers huge", Replace(sound, "1 1 9 9 re", "1e38 -1e38 3.4e38 3.4e38 re")},
      {"content matrix degenerate",
       Replace(sound, "0 0 1 rg", "0 0 0 0 0 0 cm 1e30 0 0 1e30 0 0 cm 0 0 1 rg")},
  };
  std::vector<NamedPdf> out;
  for (const auto& [what, damaged] : cases) {
    if (damaged) out.push_back(Named(std::string("huge: ") + what, *damaged));
  }
  // Built by hand: objects are numbered from 1 in list order, as the references assume. The image
  // claims about two billion pixels on each side but carries six bytes of data.
  out.push_back(Named(
      "huge: image size",
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] "
               "/Resources << /XObject << /I 5 0 R >> >> /Contents 4 0 R >>",
               Stream("", "q 90 0 0 90 5 5 cm /I Do Q"),
               Stream("/Type /XObject /Subtype /Image /Width 2147483647 /Height 2147483647 "
                      "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                      "abcdef")})));
  return out;
}

std::vector<NamedPdf> DeepNesting() {
  // One hundred thousand levels for each nested construct below.
  constexpr int kDeep = 100000;
  std::vector<NamedPdf> out;
  out.push_back(
      Named("deep: arrays in a page", OnePage("/Deep " + Repeat("[", kDeep) + Repeat("]", kDeep))));
  out.push_back(Named("deep: dictionaries in a page",
                      OnePage("/Deep " + Repeat("<< /A ", kDeep) + "1" + Repeat(" >>", kDeep))));
  // The arrays are opened and never closed, so the dictionary never ends either.
  out.push_back(Named("deep: unclosed arrays", OnePage("/Deep " + Repeat("[", kDeep))));
  out.push_back(
      Named("deep: saved graphics states",
            OnePage("", Repeat("q ", kDeep) + "0 0 1 rg 1 1 9 9 re f " + Repeat("Q ", kDeep))));
  // Restores with no matching saves.
  out.push_back(Named("deep: unbalanced restores",
                      OnePage("", Repeat("Q ", kDeep) + "0 0 1 rg 1 1 9 9 re f")));
  out.push_back(
      Named("deep: arrays in content", OnePage("", "BT " + Repeat("[", kDeep) + " TJ ET")));
  out.push_back(
      Named("deep: dictionaries in content",
            OnePage("", "/P " + Repeat("<< /A ", kDeep) + Repeat(">> ", kDeep) + "BDC EMC")));

  // A page tree 3,000 levels deep: object 2 is the root, 3 .. 3002 the
  // intermediate nodes, 3003 the page.
  {
    constexpr int kLevels = 3000;
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
    // Levels 0 to 3000 make 3001 Pages nodes; each node's only kid is the next object, and the
    // last one's kid is the page.
    for (int level = 0; level <= kLevels; ++level) {
      const int self = level + 2;
      // The root node at level 0 has no /Parent; every other node names the object before it.
      const std::string parent = level == 0 ? "" : " /Parent " + std::to_string(self - 1) + " 0 R";
      objects.push_back("<< /Type /Pages /Kids [" + std::to_string(self + 1) + " 0 R] /Count 1" +
                        parent + " >>");
    }
    // The page's parent, object 3002, is the deepest Pages node.
    objects.push_back("<< /Type /Page /Parent " + std::to_string(kLevels + 2) +
                      " 0 R /MediaBox [0 0 50 50] >>");
    out.push_back(Named("deep: page tree", MakePdf(objects)));
  }
  // Object 2 lists itself among its own kids.
  out.push_back(Named("deep: page tree that holds itself",
                      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 50 50] >>"})));
  // Objects 2 and 3 each list the other as their only kid, and neither leads to a page.
  out.push_back(Named(
      "deep: page tree cycle of two",
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Pages /Kids [2 0 R] /Count 1 /Parent 2 0 R >>"})));
  // Object 4 is a bare reference to object 4, used as both media box and contents.
  out.push_back(Named(
      "deep: object that is a reference to itself",
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox 4 0 R /Contents 4 0 R >>", "4 0 R"})));
  // Forms: one that draws itself, two that draw each other, a chain of 2,000.
  const std::string page_with_form =
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 50 50] /Resources << /XObject << /F 4 0 R >> >> "
      "/Contents 5 0 R >>";
  const std::string draw_form = Stream("", "/F Do");
  // A form whose resources map /F to object next and whose content draws /F, so it draws whatever
  // form is object next.
  auto form = [](int next) {
    return Stream("/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources << /XObject << /F " +
                      std::to_string(next) + " 0 R >> >>",
                  "0 0 1 rg /F Do 0 g");
  };
  // Object 4 is a form that draws object 4.
  out.push_back(Named(
      "deep: form that draws itself",
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               page_with_form, form(4), draw_form})));
  // Object 4 draws object 6 and object 6 draws object 4.
  out.push_back(Named(
      "deep: forms that draw each other",
      MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               page_with_form, form(6), draw_form, form(4)})));
  {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        page_with_form};
    objects.push_back(form(6));
    objects.push_back(draw_form);
    // Object k draws k + 1, so the chain runs from 4 to 6, 7, ... 2006.
    for (int k = 6; k < 2006; ++k) objects.push_back(form(k + 1));
    // Object 2006 draws a rectangle and no form, ending the chain.
    objects.push_back(
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 0 1 rg 0 0 9 9 re f"));
    out.push_back(Named("deep: chain of forms", MakePdf(objects)));
  }
  // A chain of 20,000 references ending in the media box.
  {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox 4 0 R /Resources 4 0 R >>"};
    // Object k holds a reference to k + 1 for k from 4 to 20003, and object 20004 is the media box
    // array.
    for (int k = 4; k < 20004; ++k) objects.push_back(std::to_string(k + 1) + " 0 R");
    objects.push_back("[0 0 50 50]");
    out.push_back(Named("deep: chain of references", MakePdf(objects)));
  }
  return out;
}

NamedPdf WithIncrementalUpdate(const NamedPdf& base) {
  std::string bytes = base.bytes;
  auto number = StartXrefNumber(bytes);
  // With no startxref in the base, /Prev is written as 0.
  const std::string previous =
      number ? bytes.substr(number->first, number->second - number->first) : "0";
  const std::string content = "1 0 0 rg 5 5 40 20 re f";
  // Object 3 is the first page in every base made by MakeDocument; it gets
  // a new content stream, object 100.
  const size_t page_at = bytes.size();
  bytes +=
      "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 100 0 R "
      ">>\nendobj\n";
  const size_t content_at = bytes.size();
  bytes += "100 0 obj\n" + Stream("", content) + "\nendobj\n";
  const size_t xref_at = bytes.size();
  char entries[64];
  // Two subsections of one entry each; each entry is exactly 20 bytes: ten offset digits, a space,
  // generation 00000, a space, n, a space and a line break.
  std::snprintf(entries, sizeof entries, "3 1\n%010zu 00000 n \n100 1\n%010zu 00000 n \n", page_at,
                content_at);
  // /Size 101 is one past the highest object number, 100; the new startxref points at the section
  // just written.
  bytes += std::string("xref\n") + entries + "trailer\n<< /Size 101 /Root 1 0 R /Prev " + previous +
           " >>\nstartxref\n" + std::to_string(xref_at) + "\n%%EOF\n";
  return Derived(base, "updated", bytes);
}
