// The exit statuses of indexer, one name per cause; several causes share a number.
#pragma once

#include "pool/scan.h"

inline constexpr int kStatusDone = 0;
inline constexpr int kStatusUsage = 1;
inline constexpr int kStatusLineTooLong = kScanLineTooLong;
inline constexpr int kStatusWriteFailed = 1;
inline constexpr int kStatusNoId = kScanNoId;
inline constexpr int kStatusIdTooLong = kScanIdTooLong;
inline constexpr int kStatusPoolNotOpened = 4;
inline constexpr int kStatusNoText = kScanNoText;
inline constexpr int kStatusTextTooLong = kScanTextTooLong;
inline constexpr int kStatusPoolReadError = kScanReadError;
inline constexpr int kStatusTooManyQuestions = kScanTooManyQuestions;
inline constexpr int kStatusPoolTooLarge = kScanPoolTooLarge;
inline constexpr int kStatusIndexNotOpened = 5;
