// Small pieces both harness benchmarks use: their command-line options and the median of
// their runs.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace ts::bench {

// The value after `name` on the command line, else `fallback`.
inline std::string Option(int argc, char** argv, const std::string& name,
                          const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) return argv[i + 1];
    }
    return fallback;
}

// The median of the values (0 without any).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

}  // namespace ts::bench
