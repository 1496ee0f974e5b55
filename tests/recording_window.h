// A stand-in front end that records what the game asks of it, and the check that compares a
// recorded sequence of calls with the one expected.
#pragma once

#include <gtest/gtest.h>

#include "game/front_end.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Calls written as text, one entry each, so that a sequence compares and prints in one line
// per call.
using CallSequence = std::vector<std::string>;

// What the game asked of the window, in order: "timer 1000" (its period), "kill timer",
// "repaint 10 29 210 250", "repaint all", the changes it shows ("timer text 5" for a tick with
// the count then held, "move 1 0 into 1 1" for a tile slid from the clicked cell into the old
// gap, "hover -1 to 3"), the dialogs it opens ("dialog 152" Victory, "dialog 153" the name,
// "dialog 103" About, "dialog 151" Results), and "minimise" and "close".
extern CallSequence windowCalls;
// What the scene drew on a canvas: "copy 150 at 60 100 to 60 100 110 150" (a picture's number,
// the source point, the destination), "text "Time elapsed - 5" in 40 29 180 50 on 206EA4", "focus mark 13 13 54 26 in 0 0 220 260".
extern CallSequence canvasCalls;
// What the game announced to a screen reader, in order.
extern CallSequence announcements;
// Whether the Victory dialog closes as soon as it opens (as a player's OK would), which opens
// the name entry when the time qualifies; true unless a test says otherwise.
extern bool victoryClosesAtOnce;

// The recording front end, which every test runs on unless it hands the game another
// (UseFrontEnd): its timer repeats by itself, and it draws every change at once.
struct FrontEnd;
extern const FrontEnd recordingFrontEnd;
// The same with a monotonic clock that reads recordedNow (microseconds): the game arms one
// timeout at a time on it.
FrontEnd RecordingFrontEndWithClock();
extern int64_t recordedNow;

// Whether `actual` is exactly `expected`. A failure names the sequence (`name`), the index
// of the first entry that differs with what was expected there and what came instead, or the
// entries missing or extra, and then the whole sequence that came. Use as
// EXPECT_TRUE(OkSequence(...)), so that a failure points at the caller's line.
inline testing::AssertionResult OkSequence(const CallSequence& actual, const CallSequence& expected,
                                           const char* name) {
  if (actual == expected) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << name << ": ";
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  if (i < actual.size() && i < expected.size()) {
    failure << "entry " << i << " is \"" << actual[i] << "\" instead of \"" << expected[i] << "\"";
  } else if (i < expected.size()) {
    failure << (expected.size() - i) << " missing from entry " << i << " on:";
    for (size_t k = i; k < expected.size(); ++k) failure << " \"" << expected[k] << "\"";
  } else {
    failure << (actual.size() - i) << " extra from entry " << i << " on:";
    for (size_t k = i; k < actual.size(); ++k) failure << " \"" << actual[k] << "\"";
  }
  failure << "\n  came (" << actual.size() << "):";
  for (const std::string& entry : actual) failure << " \"" << entry << "\"";
  return failure;
}
