// The indexer's scan, apart from poolconv's headers (both name their text limit alike).
#pragma once

#include <optional>
#include <string>

// The number of records the scan gives for `pool`; none when the scan fails.
std::optional<long> indexed_records(std::string pool);
