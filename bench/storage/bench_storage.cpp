// Cipher and variable-table speed. After the runs, prints the ratios that matter: the cipher
// against its ideal (one sixth of the compression's byte rate: three 64-byte compressions per
// 32-byte block) and our compression against OpenSSL's.
#include "Md5Block.h"
#include "Tavrik32.h"
#include "VarTab.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifdef OVIX_HAVE_OPENSSL
#include <openssl/md5.h>
#endif

#include <cstdio>
#include <map>
#include <string>

namespace {

void BM_Md5Compress(benchmark::State& state)
{
    // The state starts from the Md5Init words, and the block is a fixed pattern of i*7 modulo 256.
    uint32_t s[4] = {tavrik::Md5Init[0], tavrik::Md5Init[1], tavrik::Md5Init[2],
                     tavrik::Md5Init[3]};
    unsigned char block[64];
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<unsigned char>(i * 7);
    for (auto _ : state) {
        // Each compression updates s in place, so every iteration chains on the previous result.
        tavrik::Md5CompressBytes(s, block);
        benchmark::DoNotOptimize(s);
    }
    // Setting bytes processed produces the bytes_per_second counter that RatioReporter collects,
    // at 64 bytes per compression.
    state.SetBytesProcessed(state.iterations() * 64);
}
BENCHMARK(BM_Md5Compress);

#ifdef OVIX_HAVE_OPENSSL
void BM_OpenSslMd5Transform(benchmark::State& state)
{
    MD5_CTX ctx;
    MD5_Init(&ctx);
    unsigned char block[64];
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<unsigned char>(i * 7);
    for (auto _ : state) {
        MD5_Transform(&ctx, block);
        benchmark::DoNotOptimize(ctx);
    }
    state.SetBytesProcessed(state.iterations() * 64);
}
BENCHMARK(BM_OpenSslMd5Transform);
#endif

QByteArray SystemKey()
{
    return TVarTab::FileKey();
}

// Two blocks per iteration, each call taking the other's output, so nothing can be hoisted.
template <intptr_t (*Cipher)(const void*, void*, const void*)> void BM_Mdc(benchmark::State& state)
{
    const QByteArray key = SystemKey();
    // Only the first three bytes of a are nonzero and the rest are zero-initialised; b is fully
    // written by the first call before it is read.
    unsigned char a[32] = {1, 2, 3}, b[32];
    for (auto _ : state) {
        Cipher(a, b, key.constData());
        Cipher(b, a, key.constData());
        benchmark::DoNotOptimize(a);
    }
    // Two 32-byte blocks give 64 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * 64);
}
// These names are the ones main looks up to compute the cipher ratio.
BENCHMARK(BM_Mdc<mdc_encrypt>)->Name("BM_MdcEncrypt");
BENCHMARK(BM_Mdc<mdc_decrypt>)->Name("BM_MdcDecrypt");

// A sketch-sized table: about 120 variables and 10 KB, like a filled-in sketch.
TVarTab SketchTable()
{
    TVarTab t;
    for (int i = 0; i < 120; ++i) {
        // Index 40 gets 2000 bytes, the other eleven multiples of 10 get 250, and the remaining
        // 108 get 40. That totals 2000 + 2750 + 4320 = 9070 value bytes plus 120 six-character
        // names.
        const int length = i == 40 ? 2000 : (i % 10 == 0 ? 250 : 40);
        t.SetVar("Z_" + QByteArray::number(1000 + i), QByteArray(length, 'a' + i % 26));
    }
    return t;
}

void BM_GetVar(benchmark::State& state)
{
    TVarTab t = SketchTable();
    int i = 0;
    QByteArray value;
    for (auto _ : state) {
        // The stride 37 is coprime to 120, so all 120 names are visited before any repeats;
        // building the name inside the loop is part of the timing.
        benchmark::DoNotOptimize(t.GetVar("Z_" + QByteArray::number(1000 + i), &value));
        i = (i + 37) % 120;
    }
    state.counters["stream_bytes"] = static_cast<double>(t.Data().size());
}
BENCHMARK(BM_GetVar);

void BM_SetVarInPlace(benchmark::State& state)
{
    TVarTab t = SketchTable();
    int i = 0;
    for (auto _ : state) {
        // "short" is shorter than every initial value (at least 40 bytes). After one full 120-step
        // cycle every variable holds it, so later sets replace equal-length values.
        t.SetVar("Z_" + QByteArray::number(1000 + i), "short");
        i = (i + 37) % 120;
    }
}
BENCHMARK(BM_SetVarInPlace);

void BM_FileImageSave(benchmark::State& state)
{
    TVarTab t = SketchTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.ToFileImage());
    // The rate is based on the table's Data size, not on the size of the file image.
    state.SetBytesProcessed(state.iterations() * t.Data().size());
}
BENCHMARK(BM_FileImageSave);

void BM_FileImageLoad(benchmark::State& state)
{
    const QByteArray image = SketchTable().ToFileImage();
    TVarTab t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.LoadFromFileImage(image));
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_FileImageLoad);

void BM_SaveAndLoadFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.ski");
    // Each iteration overwrites the same file and reads it back into a separate table, so disk
    // writes and reads are both timed.
    TVarTab t = SketchTable(), u;
    for (auto _ : state) {
        t.SaveToFile(path);
        u.LoadFromFile(path);
    }
    state.SetBytesProcessed(state.iterations() * t.Data().size());
}
BENCHMARK(BM_SaveAndLoadFile);

// Keeps the byte rates of the runs so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Only benchmarks that called SetBytesProcessed have this counter; runs with errors
            // are ignored, and a later run with the same name replaces an earlier one.
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end() && !run.error_occurred)
                rates[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A missing name yields 0, which the checks below treat as not measured, so its line is not
    // printed.
    auto rate = [&](const char* name) {
        const auto it = reporter.rates.find(name);
        return it == reporter.rates.end() ? 0.0 : it->second;
    };
    const double compress = rate("BM_Md5Compress"), cipher = rate("BM_MdcEncrypt");
    if (compress > 0 && cipher > 0)
        std::printf("cipher / ideal (compression rate / 6): %.1f %%\n",
                    100.0 * cipher / (compress / 6.0));
    // Without OpenSSL the benchmark is not registered, the rate is 0, and the line is skipped.
    const double openssl = rate("BM_OpenSslMd5Transform");
    if (compress > 0 && openssl > 0)
        std::printf("our compression / OpenSSL MD5_Transform: %.1f %%\n",
                    100.0 * compress / openssl);
    return 0;
}
