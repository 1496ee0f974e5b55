// The window code's drawing calls, routed through counting wrappers by rewriting the calling
// program's own import table: the redraw benchmark counts and times them, the window tests
// record each one.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// The calls routed, by the name the program imports each by.
enum DrawCallKind {
  BitBltCall,
  DrawTextACall,
  GetDCCall,
  ReleaseDCCall,
  BeginPaintCall,
  EndPaintCall,
  CreateCompatibleDCCall,
  DeleteDCCall,
  SelectObjectCall,
  SetBkColorCall,
  kDrawCallKinds
};

// "BitBlt", "DrawTextA" and so on.
const char* DrawCallName(int kind);

// One call, as recorded when recording is asked for.
struct DrawCall {
  DrawCallKind kind = BitBltCall;
  // BitBlt: the destination; DrawTextA: the rectangle the text is drawn in.
  RECT target = {0, 0, 0, 0};
  // BitBlt: the bitmap the source device context holds, and where in it the copy starts.
  HBITMAP source = nullptr;
  POINT sourceAt = {0, 0};
  // DrawTextA: the text.
  std::string text;
};

// What the routed calls did since the tally was last reset (drawCallTally = DrawCallTally()).
struct DrawCallTally {
  long calls[kDrawCallKinds] = {};
  // Counter ticks spent inside each kind of call.
  LONGLONG ticks[kDrawCallKinds] = {};
  // Ticks the counting itself spent (measuring text), to be left out of an operation's time.
  LONGLONG overheadTicks = 0;
  // Pixels written: each copy's, and each opaque text's box.
  long long pixels = 0;
  // "WxH" of each copy ("text WxH" for a text's box), and how often it was made.
  std::map<std::string, int> copies;
  // Each call in order, when recording.
  std::vector<DrawCall> log;

  long TotalCalls() const;
};

extern DrawCallTally drawCallTally;

// Routes the calls through the wrappers; with `record`, each call is also appended to
// drawCallTally.log. BitBlt and DrawTextA must be in the import table, since the pixel
// counts rest on them: when one is not, nothing is routed, `missing` (if given) is set to its
// name and the result is false.
bool StartCountingDrawCalls(bool record, const char** missing = nullptr);
// Puts the import table back.
void StopCountingDrawCalls();
