// The indexer's scan, apart from poolconv's headers (both name their text limit alike).
#pragma once

#include <string>

// The number of records the scan gives for `pool`, or -1 when the scan fails.
long indexed_records(std::string pool);
