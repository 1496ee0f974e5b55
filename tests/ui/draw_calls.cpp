// Counting (and recording) wrappers for the window code's GDI and USER calls, put in the
// program's import table in place of the system's functions.
#include "tests/ui/draw_calls.h"

#include <algorithm>
#include <cstring>

// Counts, times and optionally logs a program's GDI and USER calls by pointing its import-table
// slots at wrappers. StartCountingDrawCalls finds each slot, keeps the function it held in `real`
// and writes the wrapper over it; a wrapper then adds to drawCallTally and calls on through
// `real`. StopCountingDrawCalls writes the kept functions back. The arrays `real`, `slots` and
// kCountedImports are all indexed by DrawCallKind, so their order has to agree. Starting does not
// clear the tally, and nothing here takes a lock.
DrawCallTally drawCallTally;

long DrawCallTally::TotalCalls() const {
  long n = 0;
  for (long c : calls) n += c;
  return n;
}

namespace {

using BitBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
using DrawTextAFn = int(WINAPI*)(HDC, LPCSTR, int, LPRECT, UINT);
using GetDCFn = HDC(WINAPI*)(HWND);
using ReleaseDCFn = int(WINAPI*)(HWND, HDC);
using BeginPaintFn = HDC(WINAPI*)(HWND, LPPAINTSTRUCT);
using EndPaintFn = BOOL(WINAPI*)(HWND, const PAINTSTRUCT*);
using CreateCompatibleDCFn = HDC(WINAPI*)(HDC);
using DeleteDCFn = BOOL(WINAPI*)(HDC);
using SelectObjectFn = HGDIOBJ(WINAPI*)(HDC, HGDIOBJ);
using SetBkColorFn = COLORREF(WINAPI*)(HDC, COLORREF);

// The system's functions, read from the import table when the wrappers went in.
void* real[kDrawCallKinds];
bool recording = false;

// Counts one call and the time spent in it.
class Counting {
 public:
  // The count goes up before the clock is read, so that the bookkeeping stays out of the measured
  // time.
  explicit Counting(DrawCallKind kind) : kind_(kind) {
    ++drawCallTally.calls[kind];
    QueryPerformanceCounter(&start_);
  }
  // Runs after a wrapper's return expression has been evaluated, so the system call is timed in
  // full. Kinds can overlap: BeginPaint may send WM_ERASEBKGND, and routed calls made while
  // handling it are timed both as their own kind and as part of BeginPaint.
  ~Counting() {
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    drawCallTally.ticks[kind_] += end.QuadPart - start_.QuadPart;
  }
  // A copy would add the same span to the ticks a second time when it was destroyed.
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;

 private:
  DrawCallKind kind_;
  LARGE_INTEGER start_;
};

// `real` holds untyped pointers, so `Fn` must be the exact signature and calling convention of
// that kind; the compiler cannot check it.
template <typename Fn>
Fn Real(DrawCallKind kind) {
  return reinterpret_cast<Fn>(real[kind]);
}

DrawCall CallOf(DrawCallKind kind) {
  DrawCall call;
  call.kind = kind;
  return call;
}

void Record(DrawCallKind kind) {
  if (recording) drawCallTally.log.push_back(CallOf(kind));
}

// Widened before multiplying so that a large area does not overflow int. A 40 by 40 copy adds 1600
// pixels and one to "40x40"; an empty or negative size adds nothing here, though its call is still
// counted.
void NoteCopy(int w, int h) {
  if (w <= 0 || h <= 0) return;
  drawCallTally.pixels += static_cast<long long>(w) * h;
  ++drawCallTally.copies[std::to_string(w) + "x" + std::to_string(h)];
}

BOOL WINAPI CountBitBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, DWORD rop) {
  NoteCopy(w, h);
  BOOL done;
  {
    // The inner block ends the timing before anything is logged.
    Counting counting(BitBltCall);
    done = Real<BitBltFn>(BitBltCall)(d, x, y, w, h, s, sx, sy, rop);
  }
  if (recording) {
    DrawCall call = CallOf(BitBltCall);
    // Right and bottom are exclusive: x 10 with w 40 gives 10 to 50.
    call.target = {x, y, x + w, y + h};
    call.source = s ? static_cast<HBITMAP>(GetCurrentObject(s, OBJ_BITMAP)) : nullptr;
    call.sourceAt = {sx, sy};
    drawCallTally.log.push_back(call);
  }
  return done;
}

// Text drawn with an opaque background fills the box of the text's extent, clipped to the
// rectangle it is drawn in: that box is what the call writes.
int WINAPI CountDrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  if (!(format & DT_CALCRECT) && GetBkMode(dc) == OPAQUE) {
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    // Measured in a copy, because DT_CALCRECT overwrites the rectangle it is given. Going through
    // Real keeps the measuring call out of the counts. An extent of 50x13 in a 30x20 rectangle is
    // noted as 30x13, 390 pixels.
    RECT extent = *rect;
    Real<DrawTextAFn>(DrawTextACall)(dc, text, length, &extent, format | DT_CALCRECT);
    const int w = std::min(extent.right - extent.left, rect->right - rect->left);
    const int h = std::min(extent.bottom - extent.top, rect->bottom - rect->top);
    if (w > 0 && h > 0) {
      drawCallTally.pixels += static_cast<long long>(w) * h;
      ++drawCallTally.copies["text " + std::to_string(w) + "x" + std::to_string(h)];
    }
    QueryPerformanceCounter(&t1);
    drawCallTally.overheadTicks += t1.QuadPart - t0.QuadPart;
  }
  if (recording) {
    DrawCall call = CallOf(DrawTextACall);
    // Taken before the call, so it is the rectangle as passed even when DT_CALCRECT makes the call
    // rewrite it.
    call.target = *rect;
    // A negative length means the text ends at its null character; otherwise exactly `length`
    // characters are taken.
    call.text = length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
    drawCallTally.log.push_back(call);
  }
  Counting counting(DrawTextACall);
  return Real<DrawTextAFn>(DrawTextACall)(dc, text, length, rect, format);
}

// The wrapper of a call that is only counted (and, when recording, noted by its kind): the
// system's function `Fn` of kind `kind`, called with what the program passed.
template <DrawCallKind kind, typename Fn>
struct Counted;
// Splits the function pointer type into result and arguments, so that Call has the very signature
// and WINAPI convention that callers going through the slot expect.
template <DrawCallKind kind, typename Result, typename... Args>
struct Counted<kind, Result(WINAPI*)(Args...)> {
  static Result WINAPI Call(Args... args) {
    Record(kind);
    Counting counting(kind);
    return Real<Result(WINAPI*)(Args...)>(kind)(args...);
  }
};

template <DrawCallKind kind, typename Fn>
void* CountedWrapper() {
  return reinterpret_cast<void*>(Counted<kind, Fn>::Call);
}

struct CountedImport {
  const char* dll;
  const char* name;
  void* wrapper;
};

// One entry for each DrawCallKind, in the order of the enum, since the index is the kind.
const CountedImport kCountedImports[kDrawCallKinds] = {
    {"gdi32.dll", "BitBlt", reinterpret_cast<void*>(CountBitBlt)},
    {"user32.dll", "DrawTextA", reinterpret_cast<void*>(CountDrawTextA)},
    {"user32.dll", "GetDC", CountedWrapper<GetDCCall, GetDCFn>()},
    {"user32.dll", "ReleaseDC", CountedWrapper<ReleaseDCCall, ReleaseDCFn>()},
    {"user32.dll", "BeginPaint", CountedWrapper<BeginPaintCall, BeginPaintFn>()},
    {"user32.dll", "EndPaint", CountedWrapper<EndPaintCall, EndPaintFn>()},
    {"gdi32.dll", "CreateCompatibleDC",
     CountedWrapper<CreateCompatibleDCCall, CreateCompatibleDCFn>()},
    {"gdi32.dll", "DeleteDC", CountedWrapper<DeleteDCCall, DeleteDCFn>()},
    {"gdi32.dll", "SelectObject", CountedWrapper<SelectObjectCall, SelectObjectFn>()},
    {"gdi32.dll", "SetBkColor", CountedWrapper<SetBkColorCall, SetBkColorFn>()},
};

// The import-table slot through which this program calls `name` of `dll`, or null.
void** ImportSlot(const char* dll, const char* name) {
  // The base of the running executable, to which the header's offsets are relative. Calls made
  // from DLLs go through their own import tables and are not routed.
  BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return nullptr;
  HMODULE module = GetModuleHandleA(dll);
  void* exported = module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name;
       ++imp) {
    // Goes on past a match without the name, since a DLL may have more than one descriptor.
    if (lstrcmpiA(reinterpret_cast<char*>(base + imp->Name), dll) != 0) continue;
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    // The names and the slots are parallel arrays, so both advance together, also past imports by
    // ordinal, which have no name to compare.
    if (imp->OriginalFirstThunk) {
      auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
      for (; names->u1.AddressOfData; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<char*>(byName->Name), name) == 0)
          return reinterpret_cast<void**>(&slots->u1.Function);
      }
    } else if (exported) {
      // With no name table the slot is known only by the address in it, which works while it still
      // holds the system's function.
      for (; slots->u1.Function; ++slots)
        if (reinterpret_cast<void*>(slots->u1.Function) == exported)
          return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

void WriteSlot(void** slot, void* value) {
  DWORD old;
  // The import table may lie in read-only memory, so the page is made writable for the store and
  // then given its old protection.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
  FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
}

// The slots rewritten, null for a call the program does not import.
void** slots[kDrawCallKinds];

}  // namespace

const char* DrawCallName(int kind) {
  return kind >= 0 && kind < kDrawCallKinds ? kCountedImports[kind].name : "?";
}

// Finds every slot before writing one, so that a failure leaves the import table untouched.
bool StartCountingDrawCalls(bool record, const char** missing) {
  StopCountingDrawCalls();  // the wrappers never call themselves
  for (int k = 0; k < kDrawCallKinds; ++k) {
    slots[k] = ImportSlot(kCountedImports[k].dll, kCountedImports[k].name);
    if (!slots[k] && (k == BitBltCall || k == DrawTextACall)) {
      if (missing) *missing = kCountedImports[k].name;
      // Forgets the slots found so far: their `real` entries were not filled in this run, and a
      // later stop would write those into the table.
      for (int j = 0; j < kDrawCallKinds; ++j) slots[j] = nullptr;
      return false;
    }
  }
  recording = record;
  for (int k = 0; k < kDrawCallKinds; ++k) {
    if (!slots[k]) continue;
    // Kept before the slot changes, because the wrapper needs it from its first call.
    real[k] = *slots[k];
    WriteSlot(slots[k], kCountedImports[k].wrapper);
  }
  return true;
}

// Clearing each slot makes a second call, or one before any start, do nothing. The tally is left
// for the caller to read.
void StopCountingDrawCalls() {
  for (int k = 0; k < kDrawCallKinds; ++k) {
    if (slots[k]) WriteSlot(slots[k], real[k]);
    slots[k] = nullptr;
  }
  recording = false;
}
