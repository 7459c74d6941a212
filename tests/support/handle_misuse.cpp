// The misuse cases, the scene they run beside, and the closed-document
// scenario. Live state is read with direct library calls while the service
// waits for the next message.
#include "tests/support/handle_misuse.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "tests/support/drawing.h"

namespace {

// A 200 x 100 page whose content is one black square, 90..110 by 40..60.
const char kMediaBox[] = "/MediaBox [0 0 200 100]";
const char kSquare[] = "0 0 0 rg 90 40 20 20 re f";
constexpr int kBitmapWidth = 40;
constexpr int kBitmapHeight = 20;

// What a command word holds: the misused word, a live handle of the scene,
// a value, or the address of the scene's memory for the command.
enum class Role {
  // The position that gets the misused word, or zero in the reference send.
  kBad,
  kPage,
  kSecondPage,
  kBitmap,
  // A path made by Words for each message, so each of the two sends gets its own.
  kFreshPath,
  // The word is Arg::value itself.
  kValue,
  // This role and the four after it put the address of a scene member in the word, not a value.
  kX,
  kY,
  kMatrix,
  kClip,
  // Arg::value picks which of the four box_ floats the word points at.
  kBox,
};

// value is the word for Role::kValue and the box_ index for Role::kBox; other roles ignore it.
struct Arg {
  Role role;
  int32_t value = 0;
};

}  // namespace

// A command name and its argument roles in parameter order; Words turns the roles into words.
struct MisuseUse {
  const char* command;
  std::vector<Arg> args;
};

namespace {

const Arg kBad{Role::kBad};
const Arg kLivePage{Role::kPage};
const Arg kLiveBitmap{Role::kBitmap};
// A new free path for each message, which the command must use up.
const Arg kFreshPath{Role::kFreshPath};
// constexpr so that the tables below can be built from plain values.
constexpr Arg Value(int32_t value) { return {Role::kValue, value}; }
// Box(0)..Box(3) point at box_[0]..box_[3], each preset to -1.
constexpr Arg Box(int32_t item) { return {Role::kBox, item}; }

// Every handle position of the commands, by the kind that it takes.
const std::vector<MisuseUse> kAsDocument = {
    {"FPDF_CloseDocument", {kBad}},
    {"FPDF_GetPageCount", {kBad}},
    {"FPDF_LoadPage", {kBad, Value(0)}},
};
// Only the page position varies; every other handle position gets a live handle of its own kind,
// so any change in the answer comes from the misused word.
const std::vector<MisuseUse> kAsPage = {
    {"FPDF_GetPageWidth", {kBad}},
    {"FPDF_GetPageHeight", {kBad}},
    {"FPDFPage_GetMediaBox", {kBad, Box(0), Box(1), Box(2), Box(3)}},
    {"FPDF_RenderPageBitmap",
     {kLiveBitmap, kBad, Value(0), Value(0), Value(kBitmapWidth), Value(kBitmapHeight), Value(0),
      Value(0)}},
    {"FPDF_RenderPageBitmapWithMatrix",
     {kLiveBitmap, kBad, {Role::kMatrix}, {Role::kClip}, Value(0)}},
    {"FPDF_ClosePage", {kBad}},
    {"FPDFPage_PrependObject", {kBad, kFreshPath}},
};
// FillRect covers the whole 40 x 20 bitmap, so a fill through a misused word that reached bitmap_
// would show in its pixels.
const std::vector<MisuseUse> kAsBitmap = {
    {"FPDFBitmap_Destroy", {kBad}},
    {"FPDFBitmap_FillRect",
     {kBad, Value(0), Value(0), Value(kBitmapWidth), Value(kBitmapHeight),
      Value(static_cast<int32_t>(0xFF00FF00u))}},
    {"FPDF_RenderPageBitmap",
     {kBad, kLivePage, Value(0), Value(0), Value(kBitmapWidth), Value(kBitmapHeight), Value(0),
      Value(0)}},
    {"FPDF_RenderPageBitmapWithMatrix",
     {kBad, kLivePage, {Role::kMatrix}, {Role::kClip}, Value(0)}},
    {"FPDFBitmap_GetBuffer", {kBad}},
    {"FPDFBitmap_GetStride", {kBad}},
};
// The last use offers the misused word as the object for the live page; a page that took it would
// count one more object.
const std::vector<MisuseUse> kAsPath = {
    {"FPDFPath_MoveTo", {kBad, {Role::kX}, {Role::kY}}},
    {"FPDFPath_LineTo", {kBad, {Role::kX}, {Role::kY}}},
    {"FPDFPath_Close", {kBad}},
    {"FPDFPath_SetFillColor", {kBad, Value(1), Value(2), Value(3), Value(255)}},
    {"FPDFPath_SetDrawMode", {kBad, Value(FPDF_FILLMODE_ALTERNATE), Value(0)}},
    {"FPDFPage_PrependObject", {kLivePage, kBad}},
};
// A path that a page took already, given again: to its page and another.
const std::vector<MisuseUse> kGivenAgain = {
    {"FPDFPage_PrependObject", {kLivePage, kBad}},
    {"FPDFPage_PrependObject", {{Role::kSecondPage}, kBad}},
};

// MisuseCase::make takes the scene even where the word does not depend on it.
ArgumentWord MadeUpAddress(MisuseScene&) { return 0x8000; }  // never mapped
// An address in this process that holds 256 bytes of 0xA5 set by the constructor, not a handle the
// library made.
ArgumentWord ClientMemory(MisuseScene& scene) { return Word(scene.garbage()); }
// The four Live makers hand a live handle of one kind to the commands that take another kind.
ArgumentWord LiveDocument(MisuseScene& scene) { return Word(scene.document()); }
ArgumentWord LivePage(MisuseScene& scene) { return Word(scene.page()); }
ArgumentWord LiveBitmap(MisuseScene& scene) { return Word(scene.bitmap()); }
ArgumentWord LivePath(MisuseScene& scene) { return Word(scene.path()); }

// A separate document of the same file, so document_ itself stays open while the word names a
// closed document.
ArgumentWord ClosedDocument(MisuseScene& scene) {
  FPDF_DOCUMENT document = scene.library().LoadDocument(scene.file_path());
  scene.library().CloseDocument(document);
  return Word(document);
}

// Another handle of page 0 is loaded and closed; page_ and second_page_ stay open.
ArgumentWord ClosedPage(MisuseScene& scene) {
  FPDF_PAGE page = scene.library().LoadPage(scene.document(), 0);
  scene.library().ClosePage(page);
  return Word(page);
}

// Created at 8 x 8, apart from bitmap_, so destroying it leaves bitmap_ alive.
ArgumentWord DestroyedBitmap(MisuseScene& scene) {
  FPDF_BITMAP bitmap = scene.library().BitmapCreate(8, 8, 0);
  scene.library().BitmapDestroy(bitmap);
  return Word(bitmap);
}

// The page took the path, then was closed, so the word names a path that went with its page.
ArgumentWord PathOfAClosedPage(MisuseScene& scene) {
  RemoteLibrary& library = scene.library();
  FPDF_PAGE page = library.LoadPage(scene.document(), 0);
  FPDF_PAGEOBJECT path = MakeRectangle(library, {20, 10, 180, 90}, kRed);
  library.PrependObject(page, path);
  library.ClosePage(page);
  return Word(path);
}

// The page stays open: the path died at once, not with the page.
ArgumentWord PathRefusedByAPage(MisuseScene& scene) {
  // refused_page_ is page 1, whose /Type is written as a string rather than the name /Page.
  FPDF_PAGEOBJECT path = MakeRectangle(scene.library(), {20, 10, 180, 90}, kRed);
  scene.library().PrependObject(scene.refused_page(), path);
  return Word(path);
}

ArgumentWord PathGivenToANullPage(MisuseScene& scene) {
  // Offered to a null page, the path is used up by that call, as the destructor relies on for
  // path_.
  FPDF_PAGEOBJECT path = scene.library().CreateNewPath(1, 1);
  scene.library().PrependObject(nullptr, path);
  return Word(path);
}

// Goes on page_ before Run takes its first snapshot, so the added object is part of the state that
// must not change.
ArgumentWord PathOnThePage(MisuseScene& scene) {
  FPDF_PAGEOBJECT path = MakeRectangle(scene.library(), {20, 10, 180, 90}, kRed);
  scene.library().PrependObject(scene.page(), path);
  return Word(path);
}

// Run calls make once for each case, so every use in a case gets the same word; uses of one case
// run in table order.
const std::vector<MisuseCase> kCases = {
    {"made-up address as a document", MadeUpAddress, &kAsDocument},
    {"made-up address as a page", MadeUpAddress, &kAsPage},
    {"made-up address as a bitmap", MadeUpAddress, &kAsBitmap},
    {"made-up address as a path", MadeUpAddress, &kAsPath},
    {"client memory as a document", ClientMemory, &kAsDocument},
    {"client memory as a page", ClientMemory, &kAsPage},
    {"client memory as a bitmap", ClientMemory, &kAsBitmap},
    {"client memory as a path", ClientMemory, &kAsPath},
    {"document closed already", ClosedDocument, &kAsDocument},
    {"page closed already", ClosedPage, &kAsPage},
    {"bitmap destroyed already", DestroyedBitmap, &kAsBitmap},
    {"path of a page closed already", PathOfAClosedPage, &kAsPath},
    {"path refused by a page", PathRefusedByAPage, &kAsPath},
    {"path given to a null page", PathGivenToANullPage, &kAsPath},
    {"path on a page already", PathOnThePage, &kGivenAgain},
    {"document as a page", LiveDocument, &kAsPage},
    {"document as a path", LiveDocument, &kAsPath},
    {"page as a document", LivePage, &kAsDocument},
    {"page as a bitmap", LivePage, &kAsBitmap},
    {"bitmap as a page", LiveBitmap, &kAsPage},
    {"bitmap as a path", LiveBitmap, &kAsPath},
    {"path as a bitmap", LivePath, &kAsBitmap},
    {"path as a page", LivePath, &kAsPage},
};

// How many of the process's descriptors have the file open.
int OpenDescriptors(const char* path) {
  // canonical resolves links so it matches the targets read from /proc/self/fd; it throws if the
  // file is gone.
  const std::filesystem::path file = std::filesystem::canonical(path);
  int count = 0;
  // Each entry is a link from a descriptor number to what it has open.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor that cannot be read yields an empty path and no exception, and is simply not
    // counted.
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == file) ++count;
  }
  return count;
}

}  // namespace

// The table is built once at static initialisation and shared by every caller.
const std::vector<MisuseCase>& HandleMisuseCases() { return kCases; }

// What a send leaves behind: where cm_Result points, and the three slots read right after the
// call.
struct MisuseScene::Answer {
  void* result;  // cm_Result as it came back
  // The pointer, integer and double slot contents, in that order.
  const void* pointer;
  int32_t integer;
  double real;
  // Member-wise equality; Run compares the misused answer with the null-handle answer through it.
  bool operator==(const Answer&) const = default;
};

// A snapshot of everything a misused word could change in the scene's live handles.
struct MisuseScene::LiveState {
  // stride x height bytes of bitmap_, so any pixel written shows.
  std::vector<unsigned char> pixels;
  int page_count;
  // Object counts of both handles of page 0, and segments of path_.
  int page_objects;
  int second_page_objects;
  int path_segments;
  bool operator==(const LiveState&) const = default;
};

// The order is needed: the slots can only be learnt once a bitmap and a page exist.
MisuseScene::MisuseScene(CommandClient& client) : client_(client), library_(client) {
  // Filled so the client-memory cases point at bytes that are not zero.
  garbage_.fill(0xA5);
  // Two pages with the same box and square; the third PageSpec field gives the second page a /Type
  // written as a string.
  file_ = std::make_unique<TempFile>(
      MakeDocument({PageSpec(kMediaBox, kSquare), PageSpec(kMediaBox, kSquare, "(Page)")}));
  document_ = library_.LoadDocument(file_->path());
  // page_ and second_page_ are two handles of the same page 0; refused_page_ is page 1.
  page_ = library_.LoadPage(document_, 0);
  second_page_ = library_.LoadPage(document_, 0);
  refused_page_ = library_.LoadPage(document_, 1);
  bitmap_ = library_.BitmapCreate(kBitmapWidth, kBitmapHeight, 0);
  // Filled first and then rendered, so the pixel snapshot holds both the fill and the square.
  library_.BitmapFillRect(bitmap_, 0, 0, kBitmapWidth, kBitmapHeight, 0xFFFFFFFF);
  library_.RenderPageBitmap(bitmap_, page_, 0, 0, kBitmapWidth, kBitmapHeight, 0, 0);
  path_ = library_.CreateNewPath(3, 4);
  // Each call's cm_Result comes back as the address where its answer lies, one address for each
  // kind of answer; the three calls learn the pointer, integer and double slot.
  pointer_slot_ = static_cast<const void* const*>(
      MakeCommandAndCall("FPDFBitmap_GetBuffer", {Word(bitmap_)}).cm_Result);
  integer_slot_ = static_cast<const int32_t*>(
      MakeCommandAndCall("FPDFBitmap_GetStride", {Word(bitmap_)}).cm_Result);
  double_slot_ = static_cast<const double*>(
      MakeCommandAndCall("FPDF_GetPageWidth", {Word(page_)}).cm_Result);
}

MisuseScene::~MisuseScene() {
  // Closed in the reverse order of making: the free path is used up, the bitmap destroyed, all
  // three pages closed, then the document.
  library_.PrependObject(nullptr, path_);
  library_.BitmapDestroy(bitmap_);
  library_.ClosePage(refused_page_);
  library_.ClosePage(second_page_);
  library_.ClosePage(page_);
  library_.CloseDocument(document_);
}

// The message comes back by value so that the caller can read cm_Result after the call.
CommandMessage MisuseScene::MakeCommandAndCall(const char* command,
                                               std::initializer_list<ArgumentWord> words) {
  CommandMessage message = MakeCommand(command, words);
  client_.Call(&message);
  return message;
}

std::vector<ArgumentWord> MisuseScene::Words(const MisuseUse& use, ArgumentWord bad) {
  std::vector<ArgumentWord> words;
  // Cleared for each call, so Run's check only sees a path made for this very use.
  fresh_path_ = nullptr;
  for (const Arg& arg : use.args) {
    switch (arg.role) {
      case Role::kBad: words.push_back(bad); break;
      case Role::kPage: words.push_back(Word(page_)); break;
      case Role::kSecondPage: words.push_back(Word(second_page_)); break;
      case Role::kBitmap: words.push_back(Word(bitmap_)); break;
      case Role::kFreshPath:
        // Made through the service, so each send of a use gets a new path at 7, 8.
        fresh_path_ = library_.CreateNewPath(7, 8);
        words.push_back(Word(fresh_path_));
        break;
      case Role::kValue: words.push_back(Word(arg.value)); break;
      case Role::kX: words.push_back(Word(&x_)); break;
      case Role::kY: words.push_back(Word(&y_)); break;
      case Role::kMatrix: words.push_back(Word(&matrix_)); break;
      case Role::kClip: words.push_back(Word(&clip_)); break;
      case Role::kBox: words.push_back(Word(&box_[arg.value])); break;
    }
  }
  return words;
}

// Both Run sends go through here, so the misused and null answers start from the same slot
// contents.
MisuseScene::Answer MisuseScene::Send(const char* command,
                                      const std::vector<ArgumentWord>& words) {
  // Non-zero values in all three slots, so that a write of zero shows.
  library_.BitmapGetBuffer(bitmap_);
  // The stride of the 40-wide bitmap and the page width of 200 refill the other two slots.
  library_.BitmapGetStride(bitmap_);
  library_.GetPageWidth(page_);
  CommandMessage message = MakeCommand(command, {});
  // Words go into cm_Args by position, in the order the use lists them.
  for (size_t k = 0; k < words.size(); ++k) message.cm_Args[k] = words[k];
  // Preset to a client address, so a call that never writes cm_Result shows as untouched in
  // Describe.
  message.cm_Result = &result_untouched_;
  client_.Call(&message);
  // The slots are read after the call, so a write by the call shows in the answer.
  return {message.cm_Result, *pointer_slot_, *integer_slot_, *double_slot_};
}

// Direct library calls: the handle values are used in this process as they are.
MisuseScene::LiveState MisuseScene::ReadLiveState() const {
  const auto* buffer = static_cast<const unsigned char*>(FPDFBitmap_GetBuffer(bitmap_));
  // For example a stride of 160 gives 160 x 20 = 3200 bytes.
  const size_t size = static_cast<size_t>(FPDFBitmap_GetStride(bitmap_)) * kBitmapHeight;
  return {std::vector<unsigned char>(buffer, buffer + size), FPDF_GetPageCount(document_),
          FPDFPage_CountObjects(page_), FPDFPage_CountObjects(second_page_),
          FPDFPath_CountSegments(path_)};
}

// Names cm_Result by the known address it equals, otherwise prints it raw; then the three slot
// values.
std::string MisuseScene::Describe(const Answer& answer) const {
  std::ostringstream out;
  if (answer.result == &result_untouched_) {
    out << "cm_Result untouched";
  } else if (answer.result == pointer_slot_) {
    out << "pointer slot";
  } else if (answer.result == integer_slot_) {
    out << "integer slot";
  } else if (answer.result == double_slot_) {
    out << "double slot";
  } else {
    out << "cm_Result " << answer.result;
  }
  out << "; slots " << answer.pointer << ", " << answer.integer << ", " << answer.real;
  return out.str();
}

std::vector<std::string> MisuseScene::Run(const MisuseCase& misuse) {
  std::vector<std::string> faults;
  // Made before the first snapshot, so what making the word did to the scene is not counted as a
  // change.
  const ArgumentWord bad = misuse.make(*this);
  for (const MisuseUse& use : *misuse.uses) {
    const std::string where = std::string(misuse.label) + ", " + use.command + ": ";
    const LiveState before = ReadLiveState();
    const Answer misused = Send(use.command, Words(use, bad));
    if (!(ReadLiveState() == before)) faults.push_back(where + "a live handle changed");
    // PathClose answers true only on a live path; the command was to use the fresh path up, so a
    // true answer is a fault.
    if (fresh_path_ && library_.PathClose(fresh_path_)) {
      faults.push_back(where + "the path offered is still alive");
    }
    // The reference answer: the same use with zero in the misused place and a new fresh path; its
    // effect on live state is not checked.
    const Answer null = Send(use.command, Words(use, 0));
    if (!(misused == null)) {
      faults.push_back(where + "answered " + Describe(misused) + ", a null handle " +
                       Describe(null));
    }
  }
  return faults;
}

std::vector<std::string> MisuseScene::ServeANewClient() {
  std::vector<std::string> faults;
  // The scene's handles must still be answered right after the cases have run: two pages, and page
  // 0 200 wide.
  if (library_.GetPageCount(document_) != 2 || library_.GetPageWidth(page_) != 200.0) {
    faults.push_back("the scene's own handles were answered wrongly");
  }
  // A client of its own, so the service is checked on a connection that sent no misused word.
  CommandClient client;
  RemoteLibrary library(client);
  FPDF_DOCUMENT document = library.LoadDocument(file_->path());
  FPDF_PAGE page = library.LoadPage(document, 0);
  if (!document || !page || library.GetPageCount(document) != 2 ||
      library.GetPageHeight(page) != 100.0 ||
      RenderPage(library, page, 200, 100).At(100, 50) != kBlack) {
    faults.push_back("a new client was answered wrongly");
  }
  // Page first, then document.
  library.ClosePage(page);
  library.CloseDocument(document);
  return faults;
}

std::vector<std::string> UsePagesAfterTheirDocumentCloses(RemoteLibrary& library) {
  std::vector<std::string> faults;
  auto expect = [&faults](bool holds, const char* what) {
    if (!holds) faults.push_back(what);
  };
  TempFile file(MakeDocument({PageSpec(kMediaBox, kSquare)}));

  // A document with no open pages must let go of its file at once.
  FPDF_DOCUMENT alone = library.LoadDocument(file.path());
  library.CloseDocument(alone);
  expect(OpenDescriptors(file.path()) == 0, "a document without pages was not closed at once");

  FPDF_DOCUMENT document = library.LoadDocument(file.path());
  FPDF_PAGE first = library.LoadPage(document, 0);
  FPDF_PAGE second = library.LoadPage(document, 0);
  // Closed while both page handles are open.
  library.CloseDocument(document);
  expect(library.GetPageCount(document) == 0, "the closed document was counted");
  expect(library.LoadPage(document, 0) == nullptr, "the closed document gave a page");
  // A second close of the now-dead handle must not end the file the pages still use.
  library.CloseDocument(document);
  expect(OpenDescriptors(file.path()) == 1, "the document was closed under its pages");

  expect(library.GetPageWidth(first) == 200.0 && library.GetPageHeight(first) == 100.0,
         "a page of the closed document lost its size");
  // Zeroed so a call that fails leaves box[2] at 0, not 200.
  float box[4] = {};
  expect(library.GetMediaBox(first, &box[0], &box[1], &box[2], &box[3]) && box[2] == 200.0f,
         "a page of the closed document lost its media box");
  FPDF_PAGEOBJECT path = MakeRectangle(library, {20, 10, 180, 90}, kRed);
  // Prepended, so the content stream's square draws over it: (100, 50) stays black while (30, 50),
  // inside the rectangle 20..180 but outside the square, turns red.
  library.PrependObject(first, path);
  expect(library.PathClose(path), "the path on a page of the closed document died");
  const Pixels drawn = RenderPage(library, first, 200, 100);
  expect(drawn.At(100, 50) == kBlack && drawn.At(30, 50) == kRed,
         "a page of the closed document drew wrongly");

  library.ClosePage(first);
  // second is still open, so the file must be too.
  expect(OpenDescriptors(file.path()) == 1, "the document was closed before its last page");
  expect(RenderPage(library, second, 200, 100).At(100, 50) == kBlack,
         "the last page of the closed document drew wrongly");
  library.ClosePage(second);
  expect(OpenDescriptors(file.path()) == 0, "the document was not closed with its last page");
  // Closed a second time; the dead handle must then answer a width of 0.
  library.ClosePage(second);
  expect(library.GetPageWidth(second) == 0.0, "a page closed twice kept its size");
  return faults;
}
