// One fuzz input as a client's conversation with the service.
#include "fuzz/command_session.h"

#include "fuzz/word_choice.h"

namespace {

// What the client leaves in the words that a command does not read, and in
// the reserved ones: the service must not look at them.
constexpr ArgumentWord kJunkWord = static_cast<ArgumentWord>(0xA5A5A5A5A5A5A5A5ull);

// The client's own value of cm_Result; a command without a result leaves it.
int g_client_result;

// The result slot's value as an argument word, the form in which the ledger keeps and compares
// handles.
ArgumentWord ResultWord(const CommandMessage& message) {
  return reinterpret_cast<ArgumentWord>(ResultPointer(message));
}

// A table entry may have a null name, so fault texts fall back to a fixed string instead of
// building one from null.
std::string NameOf(const CommandMessage& message) {
  return message.cm_Command ? message.cm_Command : "(null name)";
}

}  // namespace

// Per-input state is cleared first, so an input replays the same way on its own. The first broken
// exchange returns at once, skipping the closing and the final check, and the target then aborts
// on the fault. The trivial command is sent only after every handle was closed.
InputOutcome CommandSession::Run(const uint8_t* data, size_t size) {
  InputOutcome outcome;
  ledger_.Clear();
  buffer_bytes_.clear();
  last_buffer_ = 0;
  for (const ScriptRecord& record : ReadScript(data, size)) {
    if (!RunRecord(record, outcome)) return outcome;
  }
  if (CloseWhatIsOpen(outcome)) ServiceAnswers(outcome);
  return outcome;
}

// The reserved words get junk here, after the caller has filled the argument words, so every
// message sent carries it whichever path built it.
bool CommandSession::Exchange(CommandMessage& message, ResultKind result,
                              InputOutcome& outcome) {
  // By index: the message is packed, so no reference to a word may be taken.
  for (int k = 0; k < kArgumentWords; ++k) message.cm_Reserved[k] = kJunkWord;
  // The slot points at the client's own int. A command without a result must leave this pointer as
  // sent, and a command with a result must replace it with a non-null slot.
  message.cm_Result = &g_client_result;
  // A failed call means the port no longer takes messages, so nothing more is sent for this input.
  if (!client_.Call(&message)) {
    outcome.fault = "the service's port is gone (at " + NameOf(message) + ")";
    return false;
  }
  const bool untouched = message.cm_Result == &g_client_result;
  if (result == ResultKind::kNone && !untouched) {
    outcome.fault = NameOf(message) + " wrote cm_Result, but has no result";
    return false;
  }
  // For example, FPDF_GetPageCount must come back with cm_Result moved off g_client_result and not
  // null. A reply that leaves it as sent, or sets it to null, is a fault.
  if (result != ResultKind::kNone && (untouched || message.cm_Result == nullptr)) {
    outcome.fault = NameOf(message) + " gave no result slot";
    return false;
  }
  return true;
}

bool CommandSession::RunRecord(const ScriptRecord& record, InputOutcome& outcome) {
  const CommandSpec& spec = *record.spec;
  // The context is taken before any word is chosen, so every word of a record draws from the
  // ledger as it stood before this command. The command's own effect is noted only after the
  // reply.
  const WordContext context{ledger_, live_handles_only_, last_buffer_};
  CommandMessage message = MakeCommand(spec.name);
  for (int k = 0; k < kArgumentWords; ++k) {
    message.cm_Args[k] =
        k < spec.word_count ? ChooseWord(spec.words[k], record.word_bytes[k], context) : kJunkWord;
  }
  if (!Exchange(message, spec.result, outcome)) return false;
  // Only commands whose reply kept the protocol are counted.
  ++outcome.commands_sent;
  Note(spec, message, outcome);
  return true;
}

void CommandSession::Note(const CommandSpec& spec, const CommandMessage& message,
                          InputOutcome& outcome) {
  const ArgumentWord word0 = message.cm_Args[0];
  // A null result means the command made nothing: nothing is recorded and 0 is returned, which the
  // bitmap case uses to skip recording a size. For a page, the owner is the document word that was
  // sent, which may be a made-up value.
  const auto made = [&](HandleKind kind, ArgumentWord owner = 0) {
    const ArgumentWord handle = ResultWord(message);
    if (handle == 0) return ArgumentWord{0};
    ledger_.Made(kind, handle, owner);
    ++outcome.made[static_cast<size_t>(kind)];
    return handle;
  };
  switch (spec.effect) {
    case Effect::kNone:
      break;
    case Effect::kLoadsDocument:
      made(HandleKind::kDocument);
      break;
    case Effect::kClosesDocument:
      ledger_.Closed(HandleKind::kDocument, word0);
      break;
    case Effect::kLoadsPage:
      made(HandleKind::kPage, word0);
      break;
    case Effect::kClosesPage:
      ledger_.Closed(HandleKind::kPage, word0);
      break;
    case Effect::kCreatesBitmap:
      if (const ArgumentWord bitmap = made(HandleKind::kBitmap)) {
        const auto width = static_cast<int32_t>(word0);
        const auto height = static_cast<int32_t>(message.cm_Args[1]);
        // Width and height are the words sent, read as 32-bit ints and widened before multiplying.
        // For example, 100 by 50 gives 20000 bytes. A product of 0 or below makes TouchBuffer skip
        // this bitmap.
        buffer_bytes_[bitmap] = int64_t{4} * width * height;
      }
      break;
    case Effect::kDestroysBitmap:
      ledger_.Closed(HandleKind::kBitmap, word0);
      break;
    case Effect::kGivesBuffer:
      // The address is kept whatever the bitmap word was, so that later handle words of source 7
      // can reuse it. The buffer is read only when the ledger holds that bitmap live.
      last_buffer_ = ResultWord(message);
      if (ledger_.IsLive(HandleKind::kBitmap, word0)) TouchBuffer(word0, ResultPointer(message));
      break;
    case Effect::kCreatesPath:
      made(HandleKind::kPath);
      break;
    case Effect::kPrependsPath:
      ledger_.Prepended(word0, message.cm_Args[1]);
      break;
  }
}

void CommandSession::TouchBuffer(ArgumentWord bitmap, const void* buffer) {
  const auto size = buffer_bytes_.find(bitmap);
  // A null buffer, a bitmap with no recorded size, or a size of 0 or less is skipped, so that size
  // - 1 below is a valid last index.
  if (!buffer || size == buffer_bytes_.end() || size->second <= 0) return;
  // The first and the last byte: a buffer that is freed or too short has a
  // poisoned one.
  const auto* bytes = static_cast<const volatile unsigned char*>(buffer);
  (void)bytes[0];
  (void)bytes[size->second - 1];
}

bool CommandSession::CloseWhatIsOpen(InputOutcome& outcome) {
  // StillOpen is taken once, already in closing order, and each close is recorded in the ledger as
  // soon as it is sent.
  for (const Closing& closing : ledger_.StillOpen()) {
    CommandMessage message;
    switch (closing.kind) {
      case HandleKind::kPage:
        message = MakeCommand("FPDF_ClosePage", {closing.handle});
        break;
      case HandleKind::kBitmap:
        message = MakeCommand("FPDFBitmap_Destroy", {closing.handle});
        break;
      case HandleKind::kPath:
        // A page object has no destroy command; offered to no page, it is
        // destroyed at once.
        message = MakeCommand("FPDFPage_PrependObject", {0, closing.handle});
        break;
      case HandleKind::kDocument:
        message = MakeCommand("FPDF_CloseDocument", {closing.handle});
        break;
    }
    if (!Exchange(message, ResultKind::kNone, outcome)) return false;
    // A path is ended through Prepended with page 0, which marks a free path dead. Other kinds go
    // through Closed, which for a page also ends the paths on it.
    if (closing.kind == HandleKind::kPath) {
      ledger_.Prepended(0, closing.handle);
    } else {
      ledger_.Closed(closing.kind, closing.handle);
    }
    ++outcome.closed_at_end;
  }
  // A second look catches any handle still live after every closing was sent; otherwise Clear at
  // the next input would hide it.
  if (!ledger_.StillOpen().empty()) {
    outcome.fault = "the harness left handles open";
    return false;
  }
  return true;
}

bool CommandSession::ServiceAnswers(InputOutcome& outcome) {
  // A null document has no pages, so an answer other than 0 is a fault, as is a broken reply.
  CommandMessage message = MakeCommand("FPDF_GetPageCount", {0});
  if (!Exchange(message, ResultKind::kInteger, outcome)) return false;
  if (ResultInteger(message) != 0) {
    outcome.fault = "FPDF_GetPageCount of a null document gave " +
                    std::to_string(ResultInteger(message));
    return false;
  }
  return true;
}
