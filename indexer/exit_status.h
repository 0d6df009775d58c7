// The exit statuses of indexer, one name per cause; several causes share a number.
#pragma once

inline constexpr int kStatusDone = 0;
inline constexpr int kStatusUsage = 1;
inline constexpr int kStatusLineTooLong = 1;
inline constexpr int kStatusWriteFailed = 1;
inline constexpr int kStatusNoId = 2;
inline constexpr int kStatusIdTooLong = 3;
inline constexpr int kStatusPoolNotOpened = 4;
inline constexpr int kStatusNoText = 4;
inline constexpr int kStatusTextTooLong = 4;
inline constexpr int kStatusIndexNotOpened = 5;
