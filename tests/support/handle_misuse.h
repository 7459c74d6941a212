// Handle words that are not live handles of the kind that their parameter
// takes (made up, closed, destroyed, of another kind), each sent through
// the port beside the same command with a null handle in its place: the two
// answers must be the same, and nothing live may change. Shared by the
// service tests and the program that runs them under memcheck.
#ifndef TESSERIN_TESTS_SUPPORT_HANDLE_MISUSE_H
#define TESSERIN_TESTS_SUPPORT_HANDLE_MISUSE_H

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "pdf_additions/pdf_library.h"
#include "tests/support/pdf_fixture.h"
#include "tools/command_client.h"
#include "tools/remote_library.h"

class MisuseScene;
struct MisuseUse;

struct MisuseCase {
  const char* label;
  // Makes the misused word beside the scene's live handles.
  ArgumentWord (*make)(MisuseScene& scene);
  // The commands that get it, in order.
  const std::vector<MisuseUse>* uses;
};

// Every case: made-up words in every handle position of the commands,
// closed, destroyed and given-away handles, and handles of another kind.
const std::vector<MisuseCase>& HandleMisuseCases();

// Live handles that the cases run beside, made through the client and
// closed through it at the end: a document of two pages (the second fails
// the library's page test), two handles of its first page and one of its
// second, a bitmap and a free path.
class MisuseScene {
 public:
  explicit MisuseScene(CommandClient& client);
  ~MisuseScene();
  MisuseScene(const MisuseScene&) = delete;
  MisuseScene& operator=(const MisuseScene&) = delete;

  // Runs the case; one line for each answer or change that was wrong.
  std::vector<std::string> Run(const MisuseCase& misuse);

  // What a new client gets for a document of the scene's file; one line
  // for each answer that was wrong.
  std::vector<std::string> ServeANewClient();

  RemoteLibrary& library() { return library_; }
  const char* file_path() const { return file_->path(); }
  FPDF_DOCUMENT document() const { return document_; }
  FPDF_PAGE page() const { return page_; }
  FPDF_PAGE refused_page() const { return refused_page_; }
  FPDF_BITMAP bitmap() const { return bitmap_; }
  FPDF_PAGEOBJECT path() const { return path_; }
  // Memory of the client's own, as a made-up handle would point at.
  const void* garbage() const { return garbage_.data(); }

 private:
  struct Answer;
  struct LiveState;
  CommandMessage MakeCommandAndCall(const char* command,
                                    std::initializer_list<ArgumentWord> words);
  // The use's words with the misused word in its place; a fresh path made
  // for it goes to fresh_path_.
  std::vector<ArgumentWord> Words(const MisuseUse& use, ArgumentWord bad);
  // Sends the command with known values in every slot first.
  Answer Send(const char* command, const std::vector<ArgumentWord>& words);
  LiveState ReadLiveState() const;
  std::string Describe(const Answer& answer) const;

  CommandClient& client_;
  RemoteLibrary library_;
  std::unique_ptr<TempFile> file_;
  FPDF_DOCUMENT document_ = nullptr;
  FPDF_PAGE page_ = nullptr;
  FPDF_PAGE second_page_ = nullptr;
  FPDF_PAGE refused_page_ = nullptr;
  FPDF_BITMAP bitmap_ = nullptr;
  FPDF_PAGEOBJECT path_ = nullptr;
  FPDF_PAGEOBJECT fresh_path_ = nullptr;
  std::array<unsigned char, 256> garbage_;
  // The client memory that command words point at.
  float x_ = 5.0f, y_ = 6.0f;
  FS_MATRIX matrix_ = {1, 0, 0, -1, 0, 100};
  FS_RECTF clip_ = {0, 0, 40, 20};
  float box_[4] = {-1, -1, -1, -1};
  int result_untouched_ = 0;
  // Where the three slots lie, learnt from the scene's first calls.
  const void* const* pointer_slot_ = nullptr;
  const int32_t* integer_slot_ = nullptr;
  const double* double_slot_ = nullptr;
};

// A document closed while two of its pages are open: its handle is dead at
// once, the pages stay usable, and the document is closed with the last of
// them. One line for each answer that was wrong.
std::vector<std::string> UsePagesAfterTheirDocumentCloses(RemoteLibrary& library);

#endif
