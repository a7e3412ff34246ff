// Save-file speed: encoding and decoding in memory, and the whole Save / Load through the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/serialization_manager.h"
#include "platform/store/app_paths.h"

namespace ulvo {
namespace {

// A late-game profile: big amounts and roster codes of a full collection.
PlayerProfile LateGameProfile() {
    PlayerProfile p;
    p.heroSlash = 900;
    p.heroCritical = 400;
    p.heroLuck = 300;
    p.currentLevel = 3500;
    p.highestLevel = 3400;
    p.prestigePoints = std::string(60, '7');
    p.prestigeTimes = 40;
    p.money = std::string(220, '9');
    p.diamond = "123456";
    p.heroCode = std::string(1400, 'H');
    p.barrackCode = std::string(1400, 'B');
    p.artifactCode = std::string(900, 'A');
    p.h_code = p.b_code = p.a_code = "MTIzNDU2Nzg5MGFiY2RlZg==";
    p.superiorStrike = p.bullsEye = p.makeItRain = p.warCry = p.doppelganger = 25;
    return p;
}

// Target: at most 1 ms per write.
void BM_WriteProfileBytes(benchmark::State& state) {
    const PlayerProfile profile = LateGameProfile();
    for (auto _ : state) benchmark::DoNotOptimize(NrbfWriter::Write(profile));
}
BENCHMARK(BM_WriteProfileBytes)->Unit(benchmark::kMicrosecond);

// Target: at most 1 ms per read.
void BM_ReadProfileBytes(benchmark::State& state) {
    const std::string bytes = NrbfWriter::Write(LateGameProfile());
    for (auto _ : state) benchmark::DoNotOptimize(NrbfReader::Read(bytes));
}
BENCHMARK(BM_ReadProfileBytes)->Unit(benchmark::kMicrosecond);

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ulvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        AppPaths::SetDataDirOverride(dir_);
    }
    ~TempDataDir() {
        AppPaths::SetDataDirOverride({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// Target: at most 1 ms per save, including the flush to disk (depends on the disk under /tmp).
void BM_SaveToDisk(benchmark::State& state) {
    TempDataDir data;
    const PlayerProfile profile = LateGameProfile();
    for (auto _ : state) benchmark::DoNotOptimize(SerializationManager::Save("SAVEDATA", profile));
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// Target: at most 1 ms per load.
void BM_LoadFromDisk(benchmark::State& state) {
    TempDataDir data;
    SerializationManager::Save("SAVEDATA", LateGameProfile());
    const std::filesystem::path path = SerializationManager::SavePath();
    for (auto _ : state) benchmark::DoNotOptimize(SerializationManager::Load(path));
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
