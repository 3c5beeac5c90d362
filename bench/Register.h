#pragma once
// Each benchmark file registers its benchmarks here, called from main in a
// fixed order so that the report reads the same every run.

namespace bench {
void registerMemoryBenchmarks();
void registerSceneBenchmarks();
void registerPlantationBenchmarks();
void registerStartupBenchmarks();
void registerEraseBenchmarks();
void registerPeerBenchmarks();
void registerRoomCleaningBenchmarks();
void registerDressUpBenchmarks();
void registerHorseCareBenchmarks();
} // namespace bench
