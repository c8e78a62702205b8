// The benchmarks' main: Google Benchmark's own, and after the table each
// drawn frame's time over the copy of a frame of its size (BM_CopyFrame),
// measured in the same run: how near the drawing comes to memory's speed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The "w:W/h:H" a benchmark's name ends with, or "".
std::string frameSize(const std::string& name) {
    const auto at = name.find("w:");
    return at == std::string::npos ? std::string() : name.substr(at);
}

// Google Benchmark's own display, and the ratios after it (in its console
// format only).
class WithRatios : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name(), size = frameSize(name);
            if (size.empty()) continue;
            const double time = run.GetAdjustedRealTime();
            if (name.starts_with("BM_CopyFrame/"))
                copies_[size] = time;
            else if (name.starts_with("BM_Draw"))
                frames_.emplace_back(name, time);
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override {
        display_->Finalize();
        if (!dynamic_cast<benchmark::ConsoleReporter*>(display_.get())) return;
        bool first = true;
        for (const auto& [name, time] : frames_) {
            const auto copy = copies_.find(frameSize(name));
            if (copy == copies_.end() || copy->second <= 0) continue;
            if (first) std::printf("\nEach frame over the copy of a frame of its size, out of cache:\n");
            first = false;
            std::printf("  %-50s %6.2f x\n", name.c_str(), time / copy->second);
        }
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, double> copies_;
    std::vector<std::pair<std::string, double>> frames_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    WithRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
