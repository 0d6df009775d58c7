// How indexer ends for each end of the pool scan.
#pragma once

#include "pool/scan.h"

// indexer's exit status for the scan's end; `stopped` is a record that was not written.
int indexer_status(ScanEnd end);
