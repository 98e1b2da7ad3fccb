// Parsing cost against the size of the text: objects with many keys and long lists must
// both stay linear (Complexity reports the fitted order).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/json_record.h"

namespace {

// An object of n different keys with the index as value; the first key goes without a comma. For n
// = 2 the text is {"prefKey0":0,"prefKey1":1}, and for n = 0 it is {}.
std::string objectOfKeys(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"prefKey" : "\"prefKey") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

std::string listOfRecords(int n) {
    std::string text = "[";
    // The std::string around the record is needed: the comma choice is a plain char pointer, and
    // two of those cannot be added.
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string(R"({"trainId":"Type12","wagonType":1,"localPosX":-4.709997177124023,"isOpen":false})");
    return text + "]";
}

void BM_JsonParseManyKeys(benchmark::State& state) {
    // Built before the loop, so only the parsing is timed.
    const std::string text = objectOfKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::parse(text));
    // Hands the key count to Complexity() as N; without it there is nothing to fit against.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Five sizes, each four times the last: 1024, 4096, 16384, 65536 and 262144 keys.
BENCHMARK(BM_JsonParseManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

void BM_JsonParseLongList(benchmark::State& state) {
    const std::string text = listOfRecords(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::parse(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Stops at 65536 records, which gives four sizes.
BENCHMARK(BM_JsonParseLongList)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
