// The exit statuses of the five programs, one name per cause, grouped by program. Only a
// program's main returns them; several causes of one program share a number, and each
// program's manual page lists them under EXIT STATUS.
#pragma once

// Every program: --help and --version end it at once with kDone; a wrong call ends it
// with kWrongCall unless the program's own table names another status.
namespace cli_exit {
inline constexpr int kDone = 0;
inline constexpr int kWrongCall = 1;
}  // namespace cli_exit

// indexer NAME, indexer --keep-progress NAME
namespace indexer_exit {
inline constexpr int kDone = 0;              // the whole pool read, every record written
inline constexpr int kWrongCall = 1;         // no name or more than one: the usage follows
inline constexpr int kLineTooLong = 1;       // a pool line of more than 511 bytes
inline constexpr int kWriteFailed = 1;       // a record not written, or the new index not put in place
inline constexpr int kNotShown = 1;          // its lines not written to standard output
inline constexpr int kNoId = 2;              // a header line with an answer letter but no ID
inline constexpr int kIdTooLong = 3;         // an ID of more than 10 bytes
inline constexpr int kPoolUnusable = 4;      // the pool cannot be opened, or not read to its end
inline constexpr int kNoText = 4;            // a header line with no text after it
inline constexpr int kTextTooLong = 4;       // a question text of 32768 bytes or more
inline constexpr int kTooManyQuestions = 4;  // a 32768th question
inline constexpr int kPoolTooLarge = 4;      // a text that starts 2 GiB or more into the pool
inline constexpr int kIndexUnusable = 5;     // the index cannot be opened or locked, is the pool, or
                                             // (--keep-progress) cannot be read as index records
}  // namespace indexer_exit

// study [OPTION]... NAME [CUTOFF]
namespace study_exit {
inline constexpr int kDone = 0;            // the statistics shown, or nothing left to study
inline constexpr int kWrongCall = 1;       // a wrong count of words, an unknown option, --topic
                                           // without a prefix: the usage follows
inline constexpr int kBadValue = 1;        // a cutoff below 1 or above 32767, a seed out of range
inline constexpr int kNotSaved = 1;        // the final rewrite of the index failed
inline constexpr int kPoolUnusable = 2;    // the pool cannot be opened
inline constexpr int kIndexUnusable = 3;   // the index cannot be opened for update or read whole,
                                           // holds too many records, is locked, or does not
                                           // match the pool
inline constexpr int kNoMemory = 4;        // no memory for the records
inline constexpr int kNoKeyMode = 5;       // the terminal cannot be set to read single keys
}  // namespace study_exit

// poolexam [OPTION]... NAME: the faults it shares with study end with study's numbers.
namespace poolexam_exit {
inline constexpr int kDone = 0;                                // the result shown
inline constexpr int kWrongCall = 1;                           // the usage follows
inline constexpr int kBadValue = 1;                            // --questions, --pass, --seed
inline constexpr int kNotSaved = 1;                            // the index or the history not written
inline constexpr int kPoolUnusable = study_exit::kPoolUnusable;
inline constexpr int kIndexUnusable = study_exit::kIndexUnusable;
inline constexpr int kNoMemory = study_exit::kNoMemory;
inline constexpr int kNoKeyMode = study_exit::kNoKeyMode;
inline constexpr int kNoSuchExam = 6;  // no question with an answer A to D, or fewer than asked for
}  // namespace poolexam_exit

// poolstat [OPTION]... NAME [CUTOFF]
namespace poolstat_exit {
inline constexpr int kDone = 0;           // the report written
inline constexpr int kWrongCall = 1;      // the usage follows
inline constexpr int kBadValue = 1;       // the cutoff, --weakest, --pass, --questions
inline constexpr int kNotShown = 1;       // the report not written to standard output
inline constexpr int kIndexUnusable = 3;  // the index cannot be opened or read whole, or is too large
inline constexpr int kLogUnusable = 3;    // --history: the answer log is there but cannot be read
inline constexpr int kNoMemory = 4;       // no memory for the records
}  // namespace poolstat_exit

// poolconv [OPTION]... INPUT OUTPUT
namespace poolconv_exit {
inline constexpr int kDone = 0;       // OUTPUT written
inline constexpr int kFailed = 1;     // INPUT unreadable or faulty, OUTPUT not written, or its
                                      // index held by a drill
inline constexpr int kNotShown = 1;   // its lines not written to standard output
inline constexpr int kWrongCall = 2;  // the reason and the usage follow
}  // namespace poolconv_exit
