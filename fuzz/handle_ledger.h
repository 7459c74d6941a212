// What one fuzz input has made the service hold: documents, pages, bitmaps
// and path objects, alive or already closed, and who owns whom. It feeds the
// handle words and tells what must be closed when the input ends.
#ifndef TESSERIN_FUZZ_HANDLE_LEDGER_H
#define TESSERIN_FUZZ_HANDLE_LEDGER_H

#include <cstdint>
#include <vector>

#include "server/command_message.h"

enum class HandleKind : uint8_t { kDocument, kPage, kBitmap, kPath };

// Which handles a word may be drawn from.
enum class Draw : uint8_t {
  kLive,          // alive, of the kind
  kClosed,        // closed or destroyed, of the kind
  kOtherLive,     // alive, of another kind
  kAnyClosed,     // closed or destroyed, of any kind
  kFreePaths,     // path objects alive and on no page (the kind is ignored)
  kNotFreePaths,  // alive, but no free path: what is wrong where one belongs
};

// A command that ends a handle still alive when an input is over.
struct Closing {
  HandleKind kind;
  ArgumentWord handle;
};

class HandleLedger {
 public:
  // Forgets everything: each input starts from nothing, so that it replays
  // the same way on its own.
  void Clear() { entries_.clear(); }

  // The handle at (index % count) of those the draw allows, in the order in
  // which they were made; 0 when there is none.
  ArgumentWord Pick(HandleKind kind, Draw draw, unsigned index) const;

  // A new handle from the service. A page's owner is its document. Any
  // record of the same value is dropped first: its memory was reused.
  void Made(HandleKind kind, ArgumentWord handle, ArgumentWord owner = 0);

  // A close or destroy command of that kind named the handle. Only a live
  // handle of the kind changes: it is closed, a page with its paths. A
  // document's pages stay live: the service keeps the document for them.
  void Closed(HandleKind kind, ArgumentWord handle);

  // FPDFPage_PrependObject named the page and the path. A free path is then
  // owned by the page when the page is alive, and destroyed otherwise; any
  // other path word changes nothing.
  void Prepended(ArgumentWord page, ArgumentWord path);

  bool IsLive(HandleKind kind, ArgumentWord handle) const;

  // What is still alive, in an order that is safe to close it in: pages,
  // bitmaps, free paths (given to a null page, which destroys them), then
  // documents.
  std::vector<Closing> StillOpen() const;

 private:
  struct Entry {
    HandleKind kind;
    ArgumentWord handle;
    // A page's document; a path's page, 0 while the path is free.
    ArgumentWord owner;
    bool live;
  };

  static bool Allowed(const Entry& entry, HandleKind kind, Draw draw);
  Entry* FindLive(HandleKind kind, ArgumentWord handle);
  // Closes the entry and, for a page, the paths on it.
  void CloseWithOwned(Entry& entry);

  std::vector<Entry> entries_;
};

#endif
