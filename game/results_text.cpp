// The rows and texts of the best-times dialog.
#include "game/results_text.h"

#include <cstring>

#include "game/code_page.h"
#include "game/decimal.h"

namespace {

// A control byte of a damaged name (a line end above all) would break its row or move the
// rows below it; in the dialog it reads as a space.
char Shown(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F ? ' ' : c;
}

}  // namespace

void BuildResultRows(const ScoreTable& table, ResultRow (&rows)[kScoreCount]) {
  for (int i = 0; i < kScoreCount; ++i) {
    const ScoreRecord& r = table.records[i];
    ResultRow& row = rows[i];
    int n = WriteDecimal(i + 1, row.rank);
    row.rank[n++] = '.';
    row.rank[n] = '\0';
    const size_t len = ScoreNameLength(r);
    for (size_t k = 0; k < len; ++k) row.name[k] = Shown(r.name[k]);
    row.name[len] = '\0';
    row.time[WriteDecimal(r.seconds, row.time)] = '\0';
  }
}

void BuildResultsTexts(const ScoreTable& table, char (&names)[kResultsTextSize],
                       char (&times)[kResultsTextSize]) {
  ResultRow rows[kScoreCount];
  BuildResultRows(table, rows);
  // kResultsTextSize holds any table: no check is needed.
  size_t n = 0, t = 0;
  for (const ResultRow& row : rows) {
    const size_t nameLength = std::strlen(row.name), timeLength = std::strlen(row.time);
    std::memcpy(names + n, row.name, nameLength);
    n += nameLength;
    names[n++] = '\n';
    std::memcpy(times + t, row.time, timeLength);
    t += timeLength;
    times[t++] = '\n';
  }
  names[n] = '\0';
  times[t] = '\0';
}

void BuildShownRows(const ScoreTable& table, ShownRow (&rows)[kScoreCount]) {
  ResultRow plain[kScoreCount];
  BuildResultRows(table, plain);
  for (int i = 0; i < kScoreCount; ++i) {
    std::memcpy(rows[i].rank, plain[i].rank, sizeof rows[i].rank);
    Utf8FromCodePage(plain[i].name, std::strlen(plain[i].name), rows[i].name, sizeof rows[i].name);
    std::memcpy(rows[i].time, plain[i].time, sizeof rows[i].time);
  }
}
