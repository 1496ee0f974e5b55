// Any bytes at all as records.dat, through the decoding that Load does: the table that
// results must be shown right by the Results dialog's texts and saved again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/code_page.h"
#include "game/results_text.h"
#include "scores/score_file.h"
#include "scores/score_table.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "score file fuzzing: %s\n", what);
    std::abort();
  }
}

// The line of `text` that starts at `*at`, moving `*at` past its line end; false when the
// text ends before one.
bool NextLine(const char* text, size_t* at, const char** line, size_t* length) {
  const char* end = std::strchr(text + *at, '\n');
  if (end == nullptr) return false;
  *line = text + *at;
  *length = static_cast<size_t>(end - *line);
  *at += *length + 1;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScoreTable table;
  LoadScoreFileBytes(table, data, size);

  // Shown: the Results dialog's two texts, each entry on a line of its own: the name's
  // bytes (a control byte as a space) and the time in decimal.
  char names[kResultsTextSize], times[kResultsTextSize];
  BuildResultsTexts(table, names, times);
  size_t atName = 0, atTime = 0;
  for (const ScoreRecord& r : table.records) {
    const char* line;
    size_t length;
    Check(NextLine(names, &atName, &line, &length), "the names text has fewer than ten lines");
    Check(length == ScoreNameLength(r) && length <= kScoreNameMaxLength,
          "a name's line is not as long as the name");
    for (size_t i = 0; i < length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(r.name[i]);
      const bool control = byte < 0x20 || byte == 0x7F;
      Check(static_cast<unsigned char>(line[i]) == (control ? ' ' : byte),
            "a name's line shows other bytes than the name's");
    }
    char number[16];
    const int n = std::snprintf(number, sizeof number, "%ld", static_cast<long>(r.seconds));
    Check(NextLine(times, &atTime, &line, &length), "the times text has fewer than ten lines");
    Check(static_cast<int>(length) == n && std::memcmp(line, number, length) == 0,
          "a time's line is not the time in decimal");
  }
  Check(names[atName] == '\0' && times[atTime] == '\0', "a Results text has more than ten lines");

  // Shown in UTF-8 (the native program's and the page's Results): every name whole, its
  // characters the code page's bytes one for one, each within the row's buffer.
  ShownRow shown[kScoreCount];
  BuildShownRows(table, shown);
  for (int k = 0; k < kScoreCount; ++k) {
    const size_t length = std::strlen(shown[k].name), characters = ScoreNameLength(table.records[k]);
    Check(length < sizeof shown[k].name, "a shown name fills its buffer");
    Check(Utf8PrefixBytes(shown[k].name, characters) == length &&
              (characters == 0 || Utf8PrefixBytes(shown[k].name, characters - 1) < length),
          "a shown name has another count of characters than the name's bytes");
  }

  // Saved: the file bytes decode to exactly the image they were made from.
  const ScoreImage image = ImageOfRecords(table.records);
  unsigned char file[kScoreFileMaxSize];
  const size_t fileSize = ScoreFileBytes(table, file);
  ScoreImage back;
  back.fill(0);
  Check(DecodeLineEnds(file, fileSize, back.data(), back.size()) == back.size(),
        "a saved file decodes to fewer than 360 bytes");
  Check(back == image, "a saved file does not decode to the image it was made from");

  ScoreTable reloaded;
  LoadScoreFileBytes(reloaded, file, fileSize);
  Check(ImageOfRecords(reloaded.records) == image, "a saved file loads as another table");
  return 0;
}
