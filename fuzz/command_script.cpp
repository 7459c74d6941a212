// The table of commands that a command byte picks, and the reading of an
// input into records.
#include "fuzz/command_script.h"

#include <iterator>

namespace {

using W = WordKind;
using R = ResultKind;
using E = Effect;

// A name that is no command but is longer than any of them.
constexpr char kLongName[] =
    "FPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocument"
    "FPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocument"
    "FPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocumentFPDF_LoadDocument";

// Each entry lists the kinds of its first word_count words, in order. Entries past that count are
// never read, because ReadScript takes only word_count bytes and the session fills the other words
// with junk. An entry with word_count 0 costs one input byte. The effect tells the session how the
// reply changes the handles it tracks.
constexpr CommandSpec kCommands[] = {
    {"FPDF_LoadDocument", 2, {W::kFilePath, W::kPassword}, R::kPointer, E::kLoadsDocument},
    {"FPDF_CloseDocument", 1, {W::kDocument}, R::kNone, E::kClosesDocument},
    {"FPDF_GetPageCount", 1, {W::kDocument}, R::kInteger, E::kNone},
    {"FPDF_GetPageWidth", 1, {W::kPage}, R::kDouble, E::kNone},
    {"FPDF_GetPageHeight", 1, {W::kPage}, R::kDouble, E::kNone},
    {"FPDF_LoadPage", 2, {W::kDocument, W::kInteger}, R::kPointer, E::kLoadsPage},
    {"FPDF_ClosePage", 1, {W::kPage}, R::kNone, E::kClosesPage},
    {"FPDFBitmap_Create", 3, {W::kBitmapWidth, W::kBitmapHeight, W::kInteger}, R::kPointer,
     E::kCreatesBitmap},
    {"FPDFBitmap_Destroy", 1, {W::kBitmap}, R::kNone, E::kDestroysBitmap},
    {"FPDFBitmap_GetBuffer", 1, {W::kBitmap}, R::kPointer, E::kGivesBuffer},
    {"FPDFBitmap_GetStride", 1, {W::kBitmap}, R::kInteger, E::kNone},
    {"FPDFBitmap_FillRect", 6,
     {W::kBitmap, W::kInteger, W::kInteger, W::kInteger, W::kInteger, W::kInteger}, R::kNone,
     E::kNone},
    {"FPDF_RenderPageBitmap", 8,
     {W::kBitmap, W::kPage, W::kInteger, W::kInteger, W::kInteger, W::kInteger, W::kInteger,
      W::kInteger},
     R::kNone, E::kNone},
    {"FPDF_RenderPageBitmapWithMatrix", 5,
     {W::kBitmap, W::kPage, W::kMatrix, W::kClip, W::kInteger}, R::kNone, E::kNone},
    {"FPDFPageObj_CreateNewPath", 2, {W::kFloat, W::kFloat}, R::kPointer, E::kCreatesPath},
    {"FPDFPath_MoveTo", 3, {W::kPath, W::kFloat, W::kFloat}, R::kInteger, E::kNone},
    {"FPDFPath_LineTo", 3, {W::kPath, W::kFloat, W::kFloat}, R::kInteger, E::kNone},
    {"FPDFPath_Close", 1, {W::kPath}, R::kInteger, E::kNone},
    {"FPDFPath_SetFillColor", 5, {W::kPath, W::kInteger, W::kInteger, W::kInteger, W::kInteger},
     R::kInteger, E::kNone},
    {"FPDFPath_SetDrawMode", 3, {W::kPath, W::kInteger, W::kInteger}, R::kInteger, E::kNone},
    {"FPDFPage_PrependObject", 2, {W::kPage, W::kFreePath}, R::kNone, E::kPrependsPath},
    {"FPDFPage_GetMediaBox", 5, {W::kPage, W::kFloatOut, W::kFloatOut, W::kFloatOut, W::kFloatOut},
     R::kInteger, E::kNone},
    // Names the service must answer as unknown, without reading a word: a
    // null name, case and length near misses, and library functions that it
    // does not offer.
    {nullptr, 0, {}, R::kNone, E::kNone},
    {"", 0, {}, R::kNone, E::kNone},
    {"fpdf_loaddocument", 0, {}, R::kNone, E::kNone},
    {"FPDF_LoadDocumen", 0, {}, R::kNone, E::kNone},
    {"FPDF_LoadDocumentX", 0, {}, R::kNone, E::kNone},
    {" FPDF_ClosePage", 0, {}, R::kNone, E::kNone},
    {"FPDF_InitLibrary", 0, {}, R::kNone, E::kNone},
    {"FPDF_DestroyLibrary", 0, {}, R::kNone, E::kNone},
    {"FPDFPage_InsertObject", 0, {}, R::kNone, E::kNone},
    {kLongName, 0, {}, R::kNone, E::kNone},
};
// This keeps the table at exactly 32 entries, 22 commands and 10 unknown names. Any byte %
// kCommandChoices then lands inside it, and a new entry cannot shift the existing picks unnoticed.
static_assert(std::size(kCommands) == kCommandChoices);

}  // namespace

// Byte values wrap: 2 and 34 both pick FPDF_GetPageCount.
const CommandSpec& CommandFor(uint8_t byte) { return kCommands[byte % kCommandChoices]; }

std::vector<ScriptRecord> ReadScript(const uint8_t* data, size_t size) {
  std::vector<ScriptRecord> records;
  size_t at = 0;
  // Reading stops at the input's end or after kMostRecords records; any bytes left then are
  // ignored.
  while (at < size && records.size() < kMostRecords) {
    ScriptRecord record{&CommandFor(data[at++]), {}};
    const size_t words = static_cast<size_t>(record.spec->word_count);
    // For example, bytes {2, 7, 5} first give FPDF_GetPageCount with word byte 7. Byte 5 then
    // picks FPDF_LoadPage, which needs two word bytes where none are left, so it is dropped and
    // reading ends. The loop keeps at within size, so size - at cannot wrap.
    if (size - at < words) break;
    // Word bytes follow their command byte directly, in the order of the spec's words.
    for (size_t k = 0; k < words; ++k) record.word_bytes[k] = data[at++];
    records.push_back(record);
  }
  return records;
}
