// The run's best times and records.dat, the last name and the Results rows, for the front ends.
#include "game/run.h"

#include <cstring>

#include "game/globals.h"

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

void TableRows(ResultRow (&rows)[kScoreCount]) { BuildResultRows(scoreTable, rows); }

void TableTexts(char (&names)[kResultsTextSize], char (&times)[kResultsTextSize]) {
  BuildResultsTexts(scoreTable, names, times);
}

void StartRun() { ResetGlobals(); }

void TakeTableBytes(const unsigned char* data, size_t size) {
  LoadScoreFileBytes(scoreTable, data, size);
  newEntries = NewEntries();
}

size_t TableBytes(unsigned char (&out)[kScoreFileMaxSize]) { return ScoreFileBytes(scoreTable, out); }
