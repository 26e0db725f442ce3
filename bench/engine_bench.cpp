// Loading a full-size catalogue against a plain read of its files, and building a random
// order over it. The catalogue (nine files of 5,000 questions) is written once into a
// temporary folder.
#include "catalogue_fixture.h"
#include "qengine.h"
#include "scrambledstring.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int QuestionsPerFile = 5000;

// Windows-1252 bytes, umlauts included, as the question files hold them.
const std::vector<std::string> Words{
    "Welche", "H\xF6he", "\xFC" "ber", "Grund", "ist", "f\xFC" "r", "den", "\xDC" "berflug", "von",
    "St\xE4" "dten", "vorgeschrieben", "Luftfahrzeug", "Sichtflug", "Bedingungen", "w\xE4hrend", "der",
    "Pr\xFC" "fung", "Luftraum", "Flugleiter", "Gewitter", "K\xE4lte", "Gro\xDF" "wetterlage", "m\xFCssen",
    "d\xFCrfen", "Funkger\xE4t", "\xC4nderung", "Wind", "Sicht", "Wolken", "Motorleistung", "Propeller",
    "Tragfl\xE4" "che", "\xD6lstand", "Auftrieb", "Man\xF6ver", "Notlandung", "Flugplatz", "und", "oder",
};

std::string Text(std::mt19937& random, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, Words.size() - 1);
    std::string text;
    while (text.size() < length)
        text += (text.empty() ? "" : " ") + Words[pick(random)];
    text.resize(length);
    return text + "?";
}

class Catalogue {
public:
    Catalogue()
    {
        std::mt19937 random(42);
        std::uniform_int_distribution<std::size_t> questionLength(120, 180);
        std::uniform_int_distribution<std::size_t> answerLength(40, 80);
        const char* keys[] = {"A", "B", "C", "D", "A,C"};
        std::vector<std::vector<QDATA_STRUCT>> subjects(9);
        for (auto& subject : subjects) {
            for (int i = 0; i < QuestionsPerFile; ++i) {
                QDATA_STRUCT q;
                q.question = Text(random, questionLength(random));
                for (std::string& answer : q.answers)
                    answer = Text(random, answerLength(random));
                q.key1 = keys[i % 5];
                subject.push_back(std::move(q));
            }
        }
        testsupport::WriteCatalogue(folder.Path(), "dtul", subjects);
        names = riredudod::CatalogueFileNames("dtul");
    }

    testsupport::TempFolder folder;
    std::vector<std::string> names;
};

Catalogue& TheCatalogue()
{
    static Catalogue catalogue;
    return catalogue;
}

// freshHeap:1 hands the freed catalogue back to the system before each load, so the load
// pays for fresh memory as at start-up; freshHeap:0 reuses the memory of the last load.
void BM_LoadCatalogue(benchmark::State& state)
{
    const bool freshHeap = state.range(0) != 0;
    testsupport::ScopedWorkingDirectory cwd(TheCatalogue().folder.Path());
    std::size_t questions = 0;
    for (auto _ : state) {
        // Only the load is timed, not building and freeing the engine around it.
        state.PauseTiming();
        auto engine = std::make_unique<QEngine>();
        state.ResumeTiming();
        engine->LoadCatalogue("dtul");
        state.PauseTiming();
        questions = engine->data->subjects[8].size();
        benchmark::DoNotOptimize(engine->data->subjects.data());
        engine.reset();
#if defined(__GLIBC__)
        if (freshHeap)
            malloc_trim(0);
#endif
        state.ResumeTiming();
    }
    if (questions != QuestionsPerFile)
        state.SkipWithError("catalogue did not load");
}
BENCHMARK(BM_LoadCatalogue)->ArgName("freshHeap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadFilesPlain(benchmark::State& state)
{
    testsupport::ScopedWorkingDirectory cwd(TheCatalogue().folder.Path());
    std::size_t total = 0;
    for (auto _ : state) {
        std::vector<std::string> files(TheCatalogue().names.size());
        total = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            riredudod::ReadWholeFile(TheCatalogue().names[i], files[i]);
            total += files[i].size();
        }
        benchmark::DoNotOptimize(files.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}
BENCHMARK(BM_ReadFilesPlain)->Unit(benchmark::kMillisecond);

// The same bytes read into one buffer reused for every file: the bare cost of the reads.
void BM_ReadFilesOneBuffer(benchmark::State& state)
{
    testsupport::ScopedWorkingDirectory cwd(TheCatalogue().folder.Path());
    std::size_t total = 0;
    for (auto _ : state) {
        std::string bytes;
        total = 0;
        for (const std::string& name : TheCatalogue().names) {
            riredudod::ReadWholeFile(name, bytes);
            total += bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}
BENCHMARK(BM_ReadFilesOneBuffer)->Unit(benchmark::kMillisecond);

void BM_StartUnitRandom(benchmark::State& state)
{
    testsupport::ScopedWorkingDirectory cwd(TheCatalogue().folder.Path());
    QEngine engine;
    engine.LoadCatalogue("dtul");
    for (auto _ : state) {
        engine.StartUnit(1, 0);
        benchmark::DoNotOptimize(engine.order[0].data());
    }
}
BENCHMARK(BM_StartUnitRandom)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
