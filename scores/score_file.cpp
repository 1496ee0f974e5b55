// records.dat: its bytes, read and written.
#include "scores/score_file.h"

#include <cstdint>
#include <cstring>

#include "scores/file_replace.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr unsigned char kCR = 0x0D;
constexpr unsigned char kLF = 0x0A;

unsigned long ProcessNumber() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

}  // namespace

ScoreImage ImageOfRecords(const ScoreRecord (&records)[kScoreCount]) {
  ScoreImage image;
  for (int k = 0; k < kScoreCount; ++k) {
    unsigned char* at = image.data() + sizeof(ScoreRecord) * k;
    std::memcpy(at, records[k].name, kScoreNameSize);
    const uint32_t bits = static_cast<uint32_t>(records[k].seconds);
    for (int b = 0; b < 4; ++b)
      at[kScoreNameSize + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  return image;
}

void RecordsFromImage(const ScoreImage& image, ScoreRecord (&records)[kScoreCount]) {
  for (int k = 0; k < kScoreCount; ++k) {
    const unsigned char* at = image.data() + sizeof(ScoreRecord) * k;
    std::memcpy(records[k].name, at, kScoreNameSize);
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(at[kScoreNameSize + b]) << (8 * b);
    records[k].seconds = static_cast<int32_t>(bits);  // two's complement, as written
  }
}

std::vector<unsigned char> EncodeLineEnds(const unsigned char* data, size_t size) {
  std::vector<unsigned char> out;
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == kLF) out.push_back(kCR);
    out.push_back(data[i]);
  }
  return out;
}

size_t DecodeLineEnds(const unsigned char* data, size_t size, unsigned char* out,
                      size_t capacity) {
  size_t in = 0, n = 0;
  while (in < size && n < capacity) {
    if (data[in] == kCR && in + 1 < size && data[in + 1] == kLF) {
      out[n++] = kLF;
      in += 2;
    } else {
      out[n++] = data[in++];
    }
  }
  return n;
}

std::vector<unsigned char> ScoreFileBytes(const ScoreTable& table) {
  const ScoreImage image = ImageOfRecords(table.records);
  return EncodeLineEnds(image.data(), image.size());
}

void LoadScoreFileBytes(ScoreTable& table, const unsigned char* data, size_t size) {
  ScoreImage image = ImageOfRecords(table.records);
  DecodeLineEnds(data, size, image.data(), image.size());
  RecordsFromImage(image, table.records);
}

std::string ScoreTempPath(const char* path) {
  return std::string(path) + "." + std::to_string(ProcessNumber()) + ".tmp";
}

ScoreFileSteps::~ScoreFileSteps() {}

std::FILE* ScoreFileSteps::Open(const char* path) { return std::fopen(path, "wb"); }

size_t ScoreFileSteps::Write(std::FILE* file, const unsigned char* data, size_t size) {
  return std::fwrite(data, 1, size, file);
}

bool ScoreFileSteps::Flush(std::FILE* file) { return std::fflush(file) == 0; }

bool ScoreFileSteps::Close(std::FILE* file) { return std::fclose(file) == 0; }

bool ScoreFileSteps::Replace(const char* from, const char* to) {
  return ReplaceFileWith(from, to);
}

bool SaveScoreFile(const ScoreTable& table, const char* path, ScoreFileSteps& steps) {
  if (path == nullptr || path[0] == '\0') return false;
  const std::vector<unsigned char> bytes = ScoreFileBytes(table);
  const std::string temp = ScoreTempPath(path);

  std::FILE* file = steps.Open(temp.c_str());
  if (file == nullptr) return false;
  bool ok = steps.Write(file, bytes.data(), bytes.size()) == bytes.size();
  ok = ok && steps.Flush(file);
  ok = steps.Close(file) && ok;  // closed whatever went before
  ok = ok && steps.Replace(temp.c_str(), path);
  if (!ok) std::remove(temp.c_str());
  return ok;
}

void ScoreTable::Load(const char* path) {
  if (path == nullptr || path[0] == '\0') return;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return;
  unsigned char data[kScoreFileReadLimit];
  const size_t size = std::fread(data, 1, sizeof data, file);
  std::fclose(file);
  LoadScoreFileBytes(*this, data, size);
}

void ScoreTable::Save(const char* path) const {
  ScoreFileSteps steps;
  SaveScoreFile(*this, path, steps);
}
