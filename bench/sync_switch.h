// A stand-in for the system's fdatasync, linked into a benchmark program: every sync of
// the program goes to the disk, or, while skipped, returns at once, so that the program's
// own work can be timed apart from the disk's.
#pragma once

// From now on every fdatasync of the program is skipped (true) or done (false).
void skip_fdatasync(bool skip);
