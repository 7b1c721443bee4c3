// What is inside 10,000 JPEGs, each with a camera's EXIF block and a thumbnail
// of about 20 KiB before its image data: our reader (cache, worker threads,
// every tag the placeholders use) beside a bare loop that asks exiv2 for the
// date taken alone on as many threads, alternated round by round. For scale,
// the same bare loop on one thread and exiftool. Then a second preview with a
// changed template, which must read nothing, beside the preview without
// placeholders.
#include <benchmark/benchmark.h>
#include <exiv2/exiv2.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BenchDisk.h"
#include "BenchRatio.h"
#include "engine/Placeholders.h"
#include "engine/SeriesTemplate.h"
#include "files/ClashMarks.h"
#include "fixtures/MetaFixtures.h"
#include "meta/BackgroundRead.h"
#include "meta/FactCache.h"

namespace velkaro {
namespace {

using bench::Seconds;

constexpr int kPhotos = 10'000;
constexpr int kRounds = 5;

// A thumbnail as cameras write one: a small JPEG padded by its comment
// segment to about 20 KiB.
std::string thumbnail() {
  std::string jpeg = test::BareJpeg(160, 120);
  const int pad = 20 * 1024 - static_cast<int>(jpeg.size()) - 4;
  std::string comment = "\xFF\xFE";
  comment.push_back(static_cast<char>((pad + 2) >> 8));
  comment.push_back(static_cast<char>((pad + 2) & 0xFF));
  for (int i = 0; i < pad; ++i) comment.push_back(static_cast<char>('A' + i % 26));
  return jpeg.insert(2, comment);
}

struct PhotoFolder {
  bench::BenchFolder dir;
  std::vector<std::string> paths;
  std::vector<std::string> names;
  PhotoFolder() {
    const std::string photo = test::PhotoWithExif(
        {"2026:12:24 18:30:05", "Canon", "Canon EOS 5D Mark IV", "EF24-105mm f/4L IS USM", 1, thumbnail()}, 640, 480);
    const std::size_t date = photo.find("2026:12:24 18:30:05");
    for (int i = 0; i < kPhotos; ++i) {
      // Each its own time of day, so an order by date is real work.
      std::string bytes = photo;
      char minute[6];
      std::snprintf(minute, sizeof minute, "%02d:%02d", (i / 60) % 60, i % 60);
      for (std::size_t at = date; at != std::string::npos; at = bytes.find("2026:12:24 18:30:05", at + 1))
        bytes.replace(at + 14, 5, minute);
      names.push_back("IMG_" + std::to_string(10000 + i) + ".jpg");
      paths.push_back(dir.file(names.back()));
      if (!test::WriteBytes(paths.back(), bytes)) std::abort();
    }
  }
};

PhotoFolder& photos() {
  static PhotoFolder folder;
  return folder;
}

// The bare loop: open, read, one key, on threads threads.
void bareLoop(const std::vector<std::string>& paths, unsigned threads) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> found{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < paths.size();) {
      try {
        auto image = Exiv2::ImageFactory::open(paths[i], false);
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (it != exif.end() && !it->toString().empty()) ++found;
      } catch (...) {
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  if (found != paths.size()) std::abort();
}

std::vector<double> bareRounds, singleRounds;

void BM_ReadDateTaken(benchmark::State& state) {
  PhotoFolder& f = photos();
  Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
  Exiv2::XmpParser::initialize();
  const unsigned threads = DefaultReadThreads();
  for (auto _ : state) {
    bareRounds.push_back(Seconds([&] { bareLoop(f.paths, threads); }));
    state.SetIterationTime(Seconds([&] {
      TFactCache cache;  // new each round, so every file is read
      TBackgroundRead read(cache, f.paths, threads);
      read.Wait();
      if (cache.Reads() != f.paths.size() || !read.FactsOf(0)->Taken) std::abort();
    }));
    singleRounds.push_back(Seconds([&] { bareLoop(f.paths, 1); }));
  }
  state.counters["threads"] = threads;
}
void BM_BareDateTaken(benchmark::State& state) { bench::PlayBack(state, bareRounds); }
void BM_BareDateTakenOneThread(benchmark::State& state) { bench::PlayBack(state, singleRounds); }
BENCHMARK(BM_ReadDateTaken)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_BareDateTaken)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);
BENCHMARK(BM_BareDateTakenOneThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

// exiftool over the same files, once: a yardstick from outside, where installed.
void BM_Exiftool(benchmark::State& state) {
  if (std::system("command -v exiftool >/dev/null 2>&1") != 0) return state.SkipWithError("exiftool not installed");
  const std::string command = "exiftool -q -T -DateTimeOriginal '" + photos().dir.path() + "' >/dev/null 2>&1";
  for (auto _ : state) state.SetIterationTime(Seconds([&] { benchmark::DoNotOptimize(std::system(command.c_str())); }));
}
BENCHMARK(BM_Exiftool)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The dialog's preview: the new names, then the clash marks in the folder.
std::size_t seriesPreview(const std::string& pattern, const std::vector<std::string>& names, const std::string& folder,
                          const IFileFacts* facts) {
  const TSeriesContext context{facts, FolderNameOf(folder), false};
  const TSeriesNames result = ApplyTemplate(pattern, 1, names, context);
  std::vector<TPlannedMove> moves;
  moves.reserve(names.size());
  const std::string base = folder + "/";
  for (std::size_t i = 0; i < names.size(); ++i) moves.push_back({base + names[i], base + result.Names[i]});
  return AnalyseMoves(moves, base).Marks.size();
}

std::vector<double> plainPreviewRounds;

void BM_SecondPreviewChangedTemplate(benchmark::State& state) {
  PhotoFolder& f = photos();
  TFactCache cache;
  TBackgroundRead read(cache, f.paths);
  read.Wait();
  const std::size_t reads = cache.Reads();
  int round = 0;
  for (auto _ : state) {
    // A changed template each round, as typing gives; the plain one gives
    // names as long, so the clash marks cost the same in both.
    const std::string hashes(3 + round++ % 2, '#');
    const std::string plain = "Weihnachten 2026 Urlaub " + hashes;
    const std::string pattern = "<Aufnahme:JJJJ.MM.TT hh-mm> Urlaub " + hashes;
    plainPreviewRounds.push_back(
        Seconds([&] { benchmark::DoNotOptimize(seriesPreview(plain, f.names, f.dir.path(), nullptr)); }));
    state.SetIterationTime(
        Seconds([&] { benchmark::DoNotOptimize(seriesPreview(pattern, f.names, f.dir.path(), &read)); }));
  }
  if (cache.Reads() != reads) state.SkipWithError("the second preview read files again");
}
void BM_SeriesPreviewPlain(benchmark::State& state) { bench::PlayBack(state, plainPreviewRounds); }
BENCHMARK(BM_SecondPreviewChangedTemplate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_SeriesPreviewPlain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
}  // namespace velkaro

int main(int argc, char** argv) {
  using velkaro::bench::Bound;
  using velkaro::bench::ManualName;
  const int r = velkaro::kRounds;
  return velkaro::bench::RunWithBounds(
      argc, argv,
      {
          Bound{"date taken, 10,000 JPEGs: reader / bare exiv2 loop, same threads", ManualName("BM_ReadDateTaken", r),
                ManualName("BM_BareDateTaken", r), 1.2},
          Bound{"  for scale: bare exiv2 loop, one thread / reader", ManualName("BM_BareDateTakenOneThread", r),
                ManualName("BM_ReadDateTaken", r), 0},
          Bound{"  for scale: exiftool -T -DateTimeOriginal / reader", ManualName("BM_Exiftool", 1),
                ManualName("BM_ReadDateTaken", r), 0},
          Bound{"second preview, changed template / preview without placeholders",
                ManualName("BM_SecondPreviewChangedTemplate", 20), ManualName("BM_SeriesPreviewPlain", 20), 1.5},
      });
}
