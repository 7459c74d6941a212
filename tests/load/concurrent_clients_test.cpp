// Eight client tasks sending mixed commands to the real service at the same
// time: every message comes back exactly once, in its client's order, having
// run with its own client's words, and the service still stops with 0.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "tests/support/pdf_fixture.h"
#include "tests/support/service_fixture.h"
#include "tests/support/watchdog.h"
#include "tools/remote_library.h"

namespace {

constexpr int kClients = 8;
constexpr int kCommandsPerClient = 10000;
constexpr int kWindow = 16;  // messages each client keeps on the way
constexpr int kBitmapWidth = 40;
constexpr int kBitmapHeight = 20;

// Where each result kind lands, learnt from one client's calls.
struct SlotAddresses {
  void* pointer;
  void* integer;
  void* real;
};

// What one client works on, made before the clients start. Its page is
// filled with the client's own colour and has a size of its own.
struct ClientWork {
  int index = 0;
  std::unique_ptr<TempFile> file;
  FPDF_DOCUMENT document = nullptr;
  FPDF_PAGE page = nullptr;
  FPDF_BITMAP bitmap = nullptr;
  FPDF_PAGEOBJECT path = nullptr;
  float right() const { return 100.0f + index; }
  float top() const { return 50.0f + index; }
  uint8_t red() const { return static_cast<uint8_t>(20 * index + 10); }
  uint8_t green() const { return static_cast<uint8_t>(200 - 20 * index); }

  // Filled in by the client task.
  std::atomic<int> replies{0};
  int line_tos = 0;
  std::string fault;
};

std::string PageDocument(const ClientWork& work) {
  char content[96];
  std::snprintf(content, sizeof content, "%.3f %.3f 0.4 rg 0 0 %g %g re f", work.red() / 255.0,
                work.green() / 255.0, work.right(), work.top());
  char media_box[64];
  std::snprintf(media_box, sizeof media_box, "/MediaBox [0 0 %g %g]", work.right(), work.top());
  return MakeDocument({PageSpec(media_box, content)});
}

// One message on the way, with the client memory that its words point to.
struct Request {
  CommandMessage message;
  float x = 0;
  float y = 0;
  std::array<float, 4> box{};
  void* expected_result = nullptr;
};

// The mixed command of step k of a client.
void Prepare(Request& request, int step, ClientWork& work, const SlotAddresses& slots,
             int* sentinel) {
  request.box.fill(-1.0f);
  request.x = request.y = static_cast<float>(step % 97);
  switch (step % 8) {
    case 0:
      request.message = MakeCommand("FPDF_GetPageCount", {Word(work.document)});
      request.expected_result = slots.integer;
      break;
    case 1:
      request.message = MakeCommand("FPDF_GetPageWidth", {Word(work.page)});
      request.expected_result = slots.real;
      break;
    case 2:
      request.message = MakeCommand("FPDFPage_GetMediaBox",
                                    {Word(work.page), Word(&request.box[0]), Word(&request.box[1]),
                                     Word(&request.box[2]), Word(&request.box[3])});
      request.expected_result = slots.integer;
      break;
    case 3:
      request.message = MakeCommand(
          "FPDFBitmap_FillRect",
          {Word(work.bitmap), 0, 0, Word(kBitmapWidth), Word(kBitmapHeight), Word(0xFF000000u)});
      request.expected_result = sentinel;
      break;
    case 4:
      request.message =
          MakeCommand("FPDF_RenderPageBitmap", {Word(work.bitmap), Word(work.page), 0, 0,
                                                Word(kBitmapWidth), Word(kBitmapHeight), 0, 0});
      request.expected_result = sentinel;
      break;
    case 5:
      request.message = MakeCommand("FPDFBitmap_GetStride", {Word(work.bitmap)});
      request.expected_result = slots.integer;
      break;
    case 6:
      request.message =
          MakeCommand("FPDFPath_LineTo", {Word(work.path), Word(&request.x), Word(&request.y)});
      request.expected_result = slots.integer;
      ++work.line_tos;
      break;
    default:
      request.message = MakeCommand("FPDFBitmap_GetBuffer", {Word(work.bitmap)});
      request.expected_result = slots.pointer;
      break;
  }
  request.message.cm_Result = sentinel;
  request.message.cm_Reserved[0] = static_cast<ArgumentWord>(step);
}

// What a reply must show; an empty string when it does.
std::string CheckReply(const CommandMessage* reply, const Request& request, int step,
                       const ClientWork& work) {
  if (reply != &request.message) return "reply out of order at step " + std::to_string(step);
  if (reply->cm_Reserved[0] != static_cast<ArgumentWord>(step)) {
    return "reserved word changed at step " + std::to_string(step);
  }
  if (reply->cm_Result != request.expected_result) {
    return "wrong result pointer at step " + std::to_string(step);
  }
  if (step % 8 == 2 && (request.box[0] != 0 || request.box[1] != 0 ||
                        request.box[2] != work.right() || request.box[3] != work.top())) {
    return "another page's media box at step " + std::to_string(step);
  }
  return "";
}

void RunClient(ClientWork& work, const SlotAddresses& slots, std::latch& start) {
  CommandClient client;
  int sentinel = 0;
  std::vector<Request> window(kWindow);
  start.arrive_and_wait();
  int sent = 0;
  for (int done = 0; done < kCommandsPerClient && work.fault.empty(); ++done) {
    while (sent < kCommandsPerClient && sent < done + kWindow) {
      Request& request = window[sent % kWindow];
      Prepare(request, sent, work, slots, &sentinel);
      if (!client.Send(&request.message)) {
        work.fault = "the port was gone";
        return;
      }
      ++sent;
    }
    work.fault = CheckReply(client.WaitReply(), window[done % kWindow], done, work);
    work.replies.fetch_add(1);
  }
  // Collect what is still on the way, then one last message: nothing may
  // come back after it.
  for (int done = work.replies.load(); done < sent; ++done) client.WaitReply();
  CommandMessage last = MakeCommand("FPDF_GetPageCount", {Word(0)});
  client.Send(&last);
  if (client.WaitReply() != &last && work.fault.empty()) work.fault = "a reply came twice";
}

class ConcurrentClientsTest : public ServiceFixture {};

TEST_F(ConcurrentClientsTest, EightClientsOfTenThousandMixedCommandsEach) {
  RemoteLibrary library(*client_);
  const SlotAddresses slots{Call("FPDFBitmap_GetBuffer", {0}).cm_Result,
                            Call("FPDF_GetPageCount", {0}).cm_Result,
                            Call("FPDF_GetPageWidth", {0}).cm_Result};
  std::vector<std::unique_ptr<ClientWork>> clients;
  for (int i = 0; i < kClients; ++i) {
    auto work = std::make_unique<ClientWork>();
    work->index = i;
    work->file = std::make_unique<TempFile>(PageDocument(*work));
    work->document = library.LoadDocument(work->file->path());
    ASSERT_NE(work->document, nullptr);
    work->page = library.LoadPage(work->document, 0);
    work->bitmap = library.BitmapCreate(kBitmapWidth, kBitmapHeight, 0);
    work->path = library.CreateNewPath(0, 0);
    ASSERT_TRUE(work->page && work->bitmap && work->path);
    clients.push_back(std::move(work));
  }

  {
    Watchdog watchdog(std::chrono::seconds(30), [&] {
      std::string note = "replies per client:";
      for (const auto& work : clients) note += " " + std::to_string(work->replies.load());
      return note;
    });
    std::latch start(kClients);
    std::vector<std::jthread> tasks;
    for (auto& work : clients) {
      tasks.emplace_back([&, client = work.get()] { RunClient(*client, slots, start); });
    }
  }

  for (const auto& work : clients) {
    SCOPED_TRACE("client " + std::to_string(work->index));
    EXPECT_EQ(work->fault, "");
    EXPECT_EQ(work->replies.load(), kCommandsPerClient);
    // Each LineTo ran once, on this client's path: the service is idle now,
    // so the test may ask the library itself.
    EXPECT_EQ(FPDFPath_CountSegments(work->path), 1 + work->line_tos);
    // The last render drew this client's page into this client's bitmap.
    const auto* pixel = static_cast<const uint8_t*>(library.BitmapGetBuffer(work->bitmap)) +
                        (kBitmapHeight / 2) * library.BitmapGetStride(work->bitmap) +
                        4 * (kBitmapWidth / 2);
    EXPECT_NEAR(pixel[2], work->red(), 1);
    EXPECT_NEAR(pixel[1], work->green(), 1);
  }
  for (const auto& work : clients) {
    library.BitmapDestroy(work->bitmap);
    library.ClosePage(work->page);
    library.CloseDocument(work->document);
  }
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
