// The share-th value of samples by the nearest rank: the smallest value that at least
// that share of the samples does not exceed (0.5 the median, 0.99 the 99th percentile).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

template <typename T>
T percentile(std::vector<T> samples, double share) {
    if (samples.empty()) return T{};
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}
