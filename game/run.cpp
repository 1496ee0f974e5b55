// The run's best times and records.dat, the last name and the Results rows, for the front ends.
#include "game/run.h"

#include <cstring>

#include "game/code_page.h"
#include "game/globals.h"
#include "scores/table_bytes.h"

ScoreLoad LoadTable(const char* path) {
  const size_t n = path ? std::strlen(path) : 0;
  if (n >= kScorePathSize) {
    scorePath[0] = '\0';
  } else {
    std::memcpy(scorePath, path ? path : "", n + 1);
  }
  return LoadScores(scoreTable, scorePath);
}

const char* TablePath() { return scorePath; }

bool SaveTable() { return SaveScores(scoreTable, newEntries, scorePath); }

void SaveTableForSessionEnd(void (*save)()) { SaveForSessionEnd(save); }

const char* LastName() { return gameState.lastName; }

void ShownLastName(char (&out)[kShownNameSize]) {
  Utf8FromCodePage(gameState.lastName, std::strlen(gameState.lastName), out, sizeof out);
}

void TableRows(ShownRow (&rows)[kScoreCount]) { BuildShownRows(scoreTable, rows); }

void TableTexts(char (&names)[kResultsTextSize], char (&times)[kResultsTextSize]) {
  BuildResultsTexts(scoreTable, names, times);
}

void StartRun() { ResetGlobals(); }

void TakeTableBytes(const unsigned char* data, size_t size) {
  scoreTable = TableOfBytes(data, size);
  newEntries = NewEntries();
}

namespace {
// The name the page's stored records.dat goes by: a run whose storage could not be read has
// none (TablePath), and stores nothing.
constexpr char kStoredName[] = "records.dat";
}  // namespace

ScoreLoad LoadTableBytes(ScoreLoad found, const unsigned char* data, size_t size) {
  std::memcpy(scorePath, kStoredName, sizeof kStoredName);
  if (found == ScoreLoad::kUnreadable) scorePath[0] = '\0';
  if (found == ScoreLoad::kLoaded) LoadScoreFileBytes(scoreTable, data, size);
  return found;
}

long SaveTableBytes(ScoreLoad found, const unsigned char* data, size_t size,
                    unsigned char (&out)[kScoreFileMaxSize]) {
  if (!scorePath[0]) return -1;
  return MergeIntoBytes(found, data, size, scoreTable, newEntries, out);
}

size_t TableBytes(unsigned char (&out)[kScoreFileMaxSize]) { return ScoreFileBytes(scoreTable, out); }
