// Serializer and resource text throughput.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "io/CompressedMemoryStream.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "io/TextReader.h"

namespace {

constexpr int32 Values = 1 << 18;   // 256 Ki ints and 256 Ki floats: 2 MB per pass

// Writes an int and a float in turn, 8 bytes a pair. BM_SerializerRead must read them in the same
// order. Serialize takes variables, hence the local copies.
void WriteValues(IO::Stream& stream) {
    IO::Serializer s(stream, 1);
    for (int32 i = 0; i < Values; ++i) {
        int32 v = i;
        float f = static_cast<float>(i) * 0.5f;
        s.Serialize(v);
        s.Serialize(f);
    }
}

void BM_SerializerWrite(benchmark::State& state) {
    IO::MemoryStream stream;
    for (auto _ : state) {
        // Without this each pass would append to the last one's output and the stream would keep
        // growing.
        stream.Clear();
        WriteValues(stream);
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetBytesProcessed(state.iterations() * Values * 8);
}
BENCHMARK(BM_SerializerWrite);

void BM_SerializerRead(benchmark::State& state) {
    IO::MemoryStream stream;
    WriteValues(stream);
    int64 sum = 0;
    for (auto _ : state) {
        // Goes back to the start, so each pass reads the same values again.
        stream.Reset();
        IO::Serializer s(stream, 1);
        for (int32 i = 0; i < Values; ++i) {
            int32 v = 0;
            float f = 0;
            s.Serialize(v);
            s.Serialize(f);
            // Using both values keeps the reads from being optimised away. The ints alone add up
            // to about 3.4e10 a pass, too much for an int32.
            sum += v + static_cast<int64>(f);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * Values * 8);
}
BENCHMARK(BM_SerializerRead);

// The same body through the compressed stream a save uses, compression included.
void BM_CompressedSaveRoundTrip(benchmark::State& state) {
    // Both streams are made anew in each pass, so their setup and release are timed. Out is closed
    // before its bytes are copied into the memory stream under in, and in is opened only once they
    // are there. The values are not read back one by one.
    for (auto _ : state) {
        IO::CompressedMemoryStream out;
        out.Create();
        WriteValues(out);
        out.Close();
        IO::CompressedMemoryStream in;
        in.GetMemoryStream().WriteBytes(out.GetMemoryStream().GetData(), static_cast<size_t>(out.GetMemoryStream().GetSize()));
        in.Open();
        benchmark::DoNotOptimize(in.GetSize());
    }
    // Counts the uncompressed 2 MB once per round trip, not the compressed size.
    state.SetBytesProcessed(state.iterations() * Values * 8);
}
BENCHMARK(BM_CompressedSaveRoundTrip)->Unit(benchmark::kMillisecond);

// About 1 MB of resource text of the usual shape: objects with numbers, strings, refs,
// records and arrays.
std::string MakeResourceText() {
    std::string text;
    // The size is checked only between objects, so the last one is complete and the text ends
    // slightly above 1 MiB.
    for (int32 i = 0; text.size() < (1u << 20); ++i) {
        std::string n = std::to_string(i);
        text += "# profession " + n + "\n";
        text += "Profession worker" + n + " {\n";
        // The text itself holds backslash-quote pairs, so the parser has escapes to handle inside
        // the string.
        text += "    nameKey = \"Worker number " + n + " \\\"quoted\\\"\"\n";
        text += "    carryCapacity = " + n + "\n";
        // Decimal digits after 0x are all valid hex digits: the first object gets 0x1000, which
        // reads as 4096.
        text += "    mask = 0x" + std::to_string(1000 + i) + "\n";
        text += "    accidentRate = { rate = 0.05  scale = 1.25e-2 }\n";
        text += "    icon = ref \"Dialog/SpriteSheet.rsc:icon" + n + "\"\n";
        text += "    tools = [ ref \"Template/Tool/Hoe.rsc\", ref \"Template/Tool/Scythe.rsc\", null ]\n";
        text += "    weights = [ 1, -2, 3.5, 4, 5, 6, 7, 8 ]\n";
        text += "    enabled = true\n";
        text += "}\n";
    }
    return text;
}

// The text is built once, outside the timing. Each document is freed at the end of its iteration,
// so its release counts with the parse.
void BM_ResourceTextParse(benchmark::State& state) {
    std::string text = MakeResourceText();
    for (auto _ : state) {
        System::String error;
        auto doc = IO::TextDocument::Parse("bench.rsc", text, error);
        if (!doc) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64>(text.size()));
}
BENCHMARK(BM_ResourceTextParse)->Unit(benchmark::kMillisecond);

}  // namespace
