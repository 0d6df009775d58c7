// An operator new that counts, for a test program that checks what allocates. Linking
// this file replaces the global operator new and delete of the whole program.
#pragma once

// Counts from now on, from zero.
void start_counting_allocations();
// Stops counting and returns the allocations made since the start.
long stop_counting_allocations();
