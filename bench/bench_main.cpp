// The benchmarks' main: Google Benchmark's own, and after the table each
// drawn frame's time over the copy of a frame of its size (BM_CopyFrame),
// measured in the same run: how near the drawing comes to memory's speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The "w:W/h:H" a benchmark's name ends with, or "".
std::string frameSize(const std::string& name) {
    const auto at = name.find("w:");
    return at == std::string::npos ? std::string() : name.substr(at);
}

// Google Benchmark's own display, and the ratios after it (in its console
// format only). With repetitions, each benchmark's median counts.
class WithRatios : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.error_occurred || frameSize(name).empty()) continue;
            if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[name].push_back(run.GetAdjustedRealTime());
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override {
        display_->Finalize();
        if (!dynamic_cast<benchmark::ConsoleReporter*>(display_.get())) return;
        for (auto& [name, times] : times_) {
            std::sort(times.begin(), times.end());
            medians_.try_emplace(name, times[times.size() / 2]);
        }
        std::map<std::string, double> copies;  // by frame size
        for (const auto& [name, time] : medians_)
            if (name.starts_with("BM_CopyFrame/")) copies[frameSize(name)] = time;
        bool first = true;
        for (const std::string& name : order_) {
            const auto frame = medians_.find(name);
            const auto copy = copies.find(frameSize(name));
            if (!name.starts_with("BM_Draw") || frame == medians_.end() || copy == copies.end() || copy->second <= 0)
                continue;
            if (first) std::printf("\nEach frame over the copy of a frame of its size, out of cache:\n");
            first = false;
            std::printf("  %-50s %6.2f x\n", name.c_str(), frame->second / copy->second);
        }
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::vector<std::string> order_;  // as they ran
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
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
