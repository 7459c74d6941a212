// The input format: which command a byte picks, how many word bytes follow,
// and where an input ends. Committed seeds and found inputs depend on it.
#include "fuzz/command_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CommandScriptTest, CommandBytesPickTheServicesCommandsInOrderWithTheirWordCounts) {
  struct Case {
    const char* name;
    int words;
  };
  // The service's comparison order and the words each command reads.
  const Case commands[] = {
      {"FPDF_LoadDocument", 2},        {"FPDF_CloseDocument", 1},
      {"FPDF_GetPageCount", 1},        {"FPDF_GetPageWidth", 1},
      {"FPDF_GetPageHeight", 1},       {"FPDF_LoadPage", 2},
      {"FPDF_ClosePage", 1},           {"FPDFBitmap_Create", 3},
      {"FPDFBitmap_Destroy", 1},       {"FPDFBitmap_GetBuffer", 1},
      {"FPDFBitmap_GetStride", 1},     {"FPDFBitmap_FillRect", 6},
      {"FPDF_RenderPageBitmap", 8},    {"FPDF_RenderPageBitmapWithMatrix", 5},
      {"FPDFPageObj_CreateNewPath", 2}, {"FPDFPath_MoveTo", 3},
      {"FPDFPath_LineTo", 3},          {"FPDFPath_Close", 1},
      {"FPDFPath_SetFillColor", 5},    {"FPDFPath_SetDrawMode", 3},
      {"FPDFPage_PrependObject", 2},   {"FPDFPage_GetMediaBox", 5},
  };
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const CommandSpec& spec = CommandFor(static_cast<uint8_t>(byte));
    const int choice = byte % kCommandChoices;
    if (choice < 22) {
      EXPECT_STREQ(spec.name, commands[choice].name);
      EXPECT_EQ(spec.word_count, commands[choice].words);
    } else {
      // Unknown names: none of the 22, and no word bytes.
      for (const Case& command : commands) {
        EXPECT_FALSE(spec.name && std::strcmp(spec.name, command.name) == 0);
      }
      EXPECT_EQ(spec.word_count, 0);
    }
  }
}

TEST(CommandScriptTest, RecordsTakeTheirWordBytesAndACutRecordIsDropped) {
  // LoadPage (2 words), an unknown name (none), ClosePage (1), then a
  // LoadDocument that lacks its second word.
  const std::vector<uint8_t> input = {0x05, 0x00, 0x10, 0x17, 0x26, 0x7F, 0x00, 0x01};
  const std::vector<ScriptRecord> records = ReadScript(input.data(), input.size());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].spec->name, "FPDF_LoadPage");
  EXPECT_EQ(records[0].word_bytes[0], 0x00);
  EXPECT_EQ(records[0].word_bytes[1], 0x10);
  EXPECT_STREQ(records[1].spec->name, "");
  EXPECT_STREQ(records[2].spec->name, "FPDF_ClosePage");
  EXPECT_EQ(records[2].word_bytes[0], 0x7F);
}

TEST(CommandScriptTest, AnInputRunsAtMostTheFirstRecordsItHolds) {
  const std::vector<uint8_t> input(kMostRecords * 2 + 7, 0x06);  // ClosePage after ClosePage
  EXPECT_EQ(ReadScript(input.data(), input.size()).size(), kMostRecords);
  EXPECT_TRUE(ReadScript(nullptr, 0).empty());
}

}  // namespace
