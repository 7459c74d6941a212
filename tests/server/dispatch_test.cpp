// Command messages, dispatch by name and the result slots, through the real
// port, service task and library.
#include "server/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"

namespace {

using DispatchTest = ServiceFixture;

// Pairs a command name with the exact line the server prints for it; the cases show that matching
// is exact and case sensitive, that a trailing space or a bare prefix is unknown, and that a null
// name prints as "(null)".
struct UnknownName {
  const char* name;
  const char* line;
};

TEST_F(DispatchTest, UnknownNamesPrintTheirLineAndLeaveTheResultAlone) {
  const UnknownName cases[] = {
      {"fpdf_loaddocument", "*** UNKNOWN CMD: fpdf_loaddocument\n"},
      {"FPDF_LoadDocument ", "*** UNKNOWN CMD: FPDF_LoadDocument \n"},
      {"FPDF_Load", "*** UNKNOWN CMD: FPDF_Load\n"},
      {"", "*** UNKNOWN CMD: \n"},
      {nullptr, "*** UNKNOWN CMD: (null)\n"},
  };
  for (const UnknownName& unknown : cases) {
    // The sentinel's address goes into cm_Result before the call, so finding it there afterwards
    // shows that the server picked no result slot for an unknown name.
    int sentinel = 0;
    CommandMessage message = MakeCommand(unknown.name, {Word(1), Word(2)});
    message.cm_Result = &sentinel;
    // Stdout is captured so the printed line, trailing newline included, can be compared byte for
    // byte.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(client_->Call(&message));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), unknown.line);
    EXPECT_EQ(ResultAddress(message), &sentinel);
  }
}

// The kind of result slot a command points cm_Result at; kNone marks commands whose message comes
// back with a null result address.
enum class Slot { kNone, kPointer, kInteger, kDouble };

// A command name with the slot kind that the test below expects its result in.
struct CommandCase {
  const char* name;
  Slot slot;
};

// Every command with words that make it do nothing harmful: null handles,
// null addresses, an empty bitmap size.
const CommandCase kAllCommands[] = {
    {"FPDF_LoadDocument", Slot::kPointer},
    {"FPDF_CloseDocument", Slot::kNone},
    {"FPDF_GetPageCount", Slot::kInteger},
    {"FPDF_GetPageWidth", Slot::kDouble},
    {"FPDF_GetPageHeight", Slot::kDouble},
    {"FPDF_LoadPage", Slot::kPointer},
    {"FPDF_ClosePage", Slot::kNone},
    {"FPDFBitmap_Create", Slot::kPointer},
    {"FPDFBitmap_Destroy", Slot::kNone},
    {"FPDFBitmap_GetBuffer", Slot::kPointer},
    {"FPDFBitmap_GetStride", Slot::kInteger},
    {"FPDFBitmap_FillRect", Slot::kNone},
    {"FPDF_RenderPageBitmap", Slot::kNone},
    {"FPDF_RenderPageBitmapWithMatrix", Slot::kNone},
    {"FPDFPageObj_CreateNewPath", Slot::kPointer},
    {"FPDFPath_MoveTo", Slot::kInteger},
    {"FPDFPath_LineTo", Slot::kInteger},
    {"FPDFPath_Close", Slot::kInteger},
    {"FPDFPath_SetFillColor", Slot::kInteger},
    {"FPDFPath_SetDrawMode", Slot::kInteger},
    {"FPDFPage_PrependObject", Slot::kNone},
    {"FPDFPage_GetMediaBox", Slot::kInteger},
};

TEST_F(DispatchTest, EachCommandWritesTheSlotOfItsKindOrNothing) {
  std::map<Slot, void*> slot_address;
  testing::internal::CaptureStdout();
  for (const CommandCase& command : kAllCommands) {
    CommandMessage message = Call(command.name);
    if (command.slot == Slot::kNone) {
      EXPECT_EQ(ResultAddress(message), nullptr) << command.name;
      continue;
    }
    ASSERT_NE(ResultAddress(message), nullptr) << command.name;
    // fresh is not checked; known is either the new entry or the one from an earlier command of
    // that kind.
    auto [known, fresh] = slot_address.emplace(command.slot, ResultAddress(message));
    EXPECT_EQ(known->second, ResultAddress(message)) << command.name << " uses another slot";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Exactly three kinds have slots (pointer, integer and double), each at a single address shared
  // by every command of that kind.
  EXPECT_EQ(slot_address.size(), 3u);
  // The double slot must sit on an 8-byte boundary: an address such as 0x1008 passes, while 0x1004
  // gives 4 and fails.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(slot_address[Slot::kDouble]) % 8, 0u);
}

TEST_F(DispatchTest, FailuresStillLandInTheSlot) {
  // The missing file makes the load fail, yet the pointer slot is still written, so a client reads
  // a fresh null rather than whatever the slot held before.
  CommandMessage load = Call("FPDF_LoadDocument", {Word("/nonexistent/file.pdf"), 0});
  ASSERT_NE(ResultAddress(load), nullptr);
  EXPECT_EQ(ResultPointer(load), nullptr);
}

TEST_F(DispatchTest, SlotsKeepOnlyTheLatestValueOfTheirKind) {
  // The second page's box makes it 300 wide and 50 high, which the width and height checks below
  // rely on.
  TempFile two_pages(MakeDocument({PageSpec{}, PageSpec{"/MediaBox [0 0 300 50]"}}));
  TempFile one_page(MakeDocument({PageSpec{}}));

  CommandMessage load_two = Call("FPDF_LoadDocument", {Word(two_pages.path()), 0});
  auto* two = ResultPointer(load_two);
  CommandMessage load_one = Call("FPDF_LoadDocument", {Word(one_page.path()), 0});
  auto* one = ResultPointer(load_one);
  ASSERT_TRUE(one && two);

  CommandMessage count_two = Call("FPDF_GetPageCount", {Word(two)});
  EXPECT_EQ(ResultInteger(count_two), 2);
  // Both count calls write the one integer slot, and ResultInteger reads through the address when
  // called, so count_two's message now reads the one-page count.
  CommandMessage count_one = Call("FPDF_GetPageCount", {Word(one)});
  EXPECT_EQ(ResultAddress(count_one), ResultAddress(count_two));
  EXPECT_EQ(ResultInteger(count_two), 1);  // the same slot, overwritten

  // A command of one kind leaves the other slots alone.
  EXPECT_EQ(ResultPointer(load_one), one);

  // Index 1 is the 300 by 50 page, so the width call leaves 300 and the height call then replaces
  // it with 50 in the shared double slot.
  CommandMessage page = Call("FPDF_LoadPage", {Word(two), 1});
  auto* page_handle = ResultPointer(page);
  CommandMessage width = Call("FPDF_GetPageWidth", {Word(page_handle)});
  EXPECT_EQ(ResultDouble(width), 300.0);
  CommandMessage height = Call("FPDF_GetPageHeight", {Word(page_handle)});
  EXPECT_EQ(ResultAddress(width), ResultAddress(height));
  EXPECT_EQ(ResultDouble(width), 50.0);  // the width is gone

  // Each page is closed before the document it came from.
  Call("FPDF_ClosePage", {Word(page_handle)});
  Call("FPDF_CloseDocument", {Word(one)});
  Call("FPDF_CloseDocument", {Word(two)});
}

// A message with bytes of its own after the command fields.
struct LongMessage {
  // The command comes first, so the pointer passed to Call also starts the whole struct, and the
  // tail bytes after it reveal any write past the command fields.
  CommandMessage command;
  unsigned char tail[40];
};

TEST_F(DispatchTest, ServerWritesNothingButTheResultPointer) {
  TempFile document(MakeDocument({PageSpec{}, PageSpec{}, PageSpec{}}));
  LongMessage message{};
  message.command = MakeCommand("FPDF_LoadDocument", {Word(document.path()), 0});
  // Words 0 and 1 hold the path and the null password; from word 2 on each word gets its own
  // pattern value so that a changed word can be spotted.
  for (int k = 2; k < kArgumentWords; ++k) message.command.cm_Args[k] = 0xA5A5A5A5u + k;
  for (int k = 0; k < kArgumentWords; ++k) message.command.cm_Reserved[k] = 0x5A5A5A5Au + k;
  std::memset(message.tail, 0x3C, sizeof message.tail);
  // A full copy taken before the call, compared field by field afterwards.
  const LongMessage before = message;

  ASSERT_TRUE(client_->Call(&message.command));
  ASSERT_NE(ResultPointer(message.command), nullptr);
  // Copied: the assertion binds a reference, and the packed field may be misaligned for one.
  const char* name = message.command.cm_Command;
  const char* name_before = before.command.cm_Command;
  // Compares pointers, not text: the name must still point at the same buffer.
  EXPECT_EQ(name, name_before);
  EXPECT_EQ(std::memcmp(&message.command.cm_Args, &before.command.cm_Args,
                        sizeof before.command.cm_Args), 0);
  EXPECT_EQ(std::memcmp(&message.command.cm_Reserved, &before.command.cm_Reserved,
                        sizeof before.command.cm_Reserved), 0);
  EXPECT_EQ(std::memcmp(message.tail, before.tail, sizeof before.tail), 0);
  Call("FPDF_CloseDocument", {Word(ResultPointer(message.command))});
}

TEST_F(DispatchTest, IntegerWordsAreTheirLowThirtyTwoBits) {
  TempFile document(MakeDocument({PageSpec{}}));
  CommandMessage load = Call("FPDF_LoadDocument", {Word(document.path()), 0});
  auto* handle = ResultPointer(load);
  ASSERT_NE(handle, nullptr);

  // 0xFFFFFFFF and Word(-1) share the same low 32 bits, all ones, which read as the int -1, an
  // index outside the document, so each load gives null.
  for (ArgumentWord minus_one : {ArgumentWord{0xFFFFFFFFu}, Word(-1)}) {
    CommandMessage page = Call("FPDF_LoadPage", {Word(handle), minus_one});
    EXPECT_EQ(ResultPointer(page), nullptr);
  }
  if constexpr (sizeof(ArgumentWord) > 4) {
    // The high half of the word is not part of the index.
    CommandMessage page = Call("FPDF_LoadPage", {Word(handle), ArgumentWord{1} << 32});
    // The word's low half is 0, so this loads page 0 of the one-page document and must give a
    // handle.
    auto* page_handle = ResultPointer(page);
    EXPECT_NE(page_handle, nullptr);
    Call("FPDF_ClosePage", {Word(page_handle)});
  }
  Call("FPDF_CloseDocument", {Word(handle)});
}

TEST_F(DispatchTest, ClientsSendingAtOnceEachGetEveryReplyInOrder) {
  constexpr int kClients = 4;
  constexpr int kMessages = 500;
  // One counter per thread, so no two threads write the same element; the counters are read only
  // after every join.
  std::vector<int> misordered(kClients, 0);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    // Each thread has a client of its own and sends all 500 messages before waiting for any reply,
    // so replies pile up. WaitReply must hand back the message addresses in the order they were
    // sent.
    clients.emplace_back([&, c] {
      CommandClient client;
      // Sized up front so each message keeps its address while the server still holds it.
      std::vector<CommandMessage> messages(kMessages);
      for (int i = 0; i < kMessages; ++i) {
        messages[i] = MakeCommand(i % 2 ? "FPDF_GetPageCount" : "FPDF_GetPageWidth");
        // A failed send is counted in the same tally as an out-of-order reply.
        if (!client.Send(&messages[i])) ++misordered[c];
      }
      for (int i = 0; i < kMessages; ++i) {
        if (client.WaitReply() != &messages[i]) ++misordered[c];
      }
    });
  }
  for (auto& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(misordered[c], 0) << "client " << c;
}

}  // namespace
