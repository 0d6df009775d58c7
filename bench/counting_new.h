// An operator new that counts, for a benchmark that shows how many allocations each
// operation makes. Linking this file replaces the global operator new and delete of the
// whole program.
#pragma once

// Every operator new call of the program so far.
long long allocations_so_far();
